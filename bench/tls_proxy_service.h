// A local stand-in for the service as a client behind an HTTPS proxy sees it:
// a proxy on 127.0.0.1 that accepts CONNECT to any host, ends the TLS itself
// with a certificate for that host from a CA of its own, and answers the
// requests of `vell timeline USER -n 200` (the app-only token, the user
// look-up, two pages of posts) from memory. Clients reach it through
// HTTPS_PROXY and trust its CA through SSL_CERT_FILE, so the program under
// test keeps its real service base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vell::bench {

inline constexpr const char* kBenchBearerToken = "bench-bearer-token";
inline constexpr const char* kBenchUserId = "105";
inline constexpr const char* kBenchUsername = "user5";

class TlsProxyService {
 public:
  // Writes the CA certificate to `ca_path` and starts listening; throws
  // std::runtime_error when it cannot.
  TlsProxyService(const std::string& host, const std::string& ca_path);
  ~TlsProxyService();
  TlsProxyService(const TlsProxyService&) = delete;
  TlsProxyService& operator=(const TlsProxyService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:PORT", the value for HTTPS_PROXY.
  std::string proxy_url() const;
  // The request targets (path and query) received so far, in order.
  std::vector<std::string> targets() const;
  void clear_targets();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace vell::bench
