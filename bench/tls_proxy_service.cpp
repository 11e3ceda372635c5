/*
 * Plays both an HTTP proxy on the loopback address and the TLS host behind it. The constructor
 * makes a CA and a host certificate, writes the CA to a file for the client to trust, and starts a
 * thread that accepts connections. Each connection gets its own thread, which takes a CONNECT,
 * does the TLS handshake itself and answers requests from canned JSON. The threads share one state
 * object, in which a mutex guards the list of requested targets.
 */
#include "tls_proxy_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "timeline_pages.h"

namespace vell::bench {
namespace {

// The number is the oldest entry of OpenSSL's error queue for this thread, or 0 when the queue is
// empty.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + " (" + std::to_string(ERR_get_error()) + ")");
}

// The context names both certificates because "hash" and "keyid" are worked out from them. The
// subject's key must be set first, and the issuer needs its own key identifier before "keyid" can
// copy it. X509_add_ext stores a copy, so the extension is freed here.
void add_extension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) fail("certificate extension");
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// Returns an unsigned certificate that the caller owns and must give an issuer and a signature.
// Version 2 means X.509 v3, as the field counts from 0; extensions need v3.
X509* new_certificate(EVP_PKEY* key, const std::string& common_name, long serial) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 86400);
  X509_set_pubkey(cert, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                             0);
  return cert;
}

std::string canned_json(const Json& value) { return value.dump(); }

struct Answer {
  int status = 200;
  std::string body;
};

}  // namespace

// Held through shared_ptr by the service, the acceptor and each connection thread, since detached
// threads can outlive the service. The TLS context therefore goes only with the last holder.
struct TlsProxyService::State {
  SSL_CTX* context = nullptr;
  int listener = -1;
  std::uint16_t port = 0;
  std::thread acceptor;
  std::atomic<bool> stopping{false};
  mutable std::mutex mutex;
  std::vector<std::string> targets;
  const std::string token =
      std::string("{\"token_type\":\"bearer\",\"access_token\":\"") + kBenchBearerToken + "\"}";
  const std::string owner = canned_json(timeline_owner(kBenchUserId, kBenchUsername));
  // Serialized once here, so a request costs only a copy of the text.
  const std::string pages[2] = {canned_json(timeline_page(0)), canned_json(timeline_page(1))};

  ~State() {
    if (context != nullptr) SSL_CTX_free(context);
  }

  // Notes the target, query included, before routing, so requests answered with 404 are listed
  // too.
  Answer answer(std::string_view method, std::string_view target) {
    {
      std::lock_guard lock(mutex);
      targets.emplace_back(target);
    }
    const std::string_view path = target.substr(0, target.find('?'));
    if (method == "POST" && path == "/oauth2/token") return {200, token};
    if (method == "GET" && path == std::string("/2/users/by/username/") + kBenchUsername) {
      return {200, owner};
    }
    if (method == "GET" && path == std::string("/2/users/") + kBenchUserId + "/tweets") {
      // The token's value is not compared: its mere presence selects the second page.
      const bool second = target.find("pagination_token=") != std::string_view::npos;
      return {200, pages[second ? 1 : 0]};
    }
    return {404, "{\"errors\":[{\"message\":\"no such path\"}]}"};
  }

  // Reads up to and including the blank line that ends a head; false at end.
  static bool read_head(SSL* ssl, int fd, std::string& buffer, std::string& head) {
    // Bytes past the blank line stay in the buffer, as they belong to the body or the next
    // request. A null ssl reads the bare socket, as needed before the handshake.
    for (;;) {
      const auto end = buffer.find("\r\n\r\n");
      if (end != std::string::npos) {
        head = buffer.substr(0, end + 4);
        buffer.erase(0, end + 4);
        return true;
      }
      char chunk[16384];
      const int got = ssl != nullptr ? SSL_read(ssl, chunk, sizeof chunk)
                                     : static_cast<int>(::read(fd, chunk, sizeof chunk));
      if (got <= 0) return false;
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
  }

  // Owns fd and closes it on each way out. After the handshake it serves one request after another
  // until the client ends the connection.
  void serve(int fd) {
    std::string buffer;
    std::string head;
    // The proxy's own step: CONNECT, then TLS as the named host.
    if (!read_head(nullptr, fd, buffer, head) || head.rfind("CONNECT ", 0) != 0) {
      ::close(fd);
      return;
    }
    // The client has to wait for this line before it starts TLS: bytes sent early would land in
    // the buffer, where the handshake does not look.
    constexpr std::string_view kEstablished = "HTTP/1.1 200 Connection established\r\n\r\n";
    if (::write(fd, kEstablished.data(), kEstablished.size()) !=
        static_cast<ssize_t>(kEstablished.size())) {
      ::close(fd);
      return;
    }
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      buffer.clear();
      while (read_head(ssl, fd, buffer, head)) {
        const auto line_end = head.find("\r\n");
        const std::string_view line(head.data(), line_end);
        const auto first = line.find(' ');
        const auto second = line.find(' ', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) break;
        std::size_t length = 0;
        // Each header starts two bytes after a CR LF. The head ends with a blank line, so the
        // inner find has an end to hit, and the walk stops at the last CR LF.
        for (std::size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();
             at = head.find("\r\n", at + 2)) {
          const std::string_view header(head.data() + at + 2, head.find("\r\n", at + 2) - (at + 2));
          constexpr std::string_view kLength = "content-length:";
          if (header.size() > kLength.size()) {
            std::string name(header.substr(0, kLength.size()));
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == kLength) length = std::stoul(std::string(header.substr(kLength.size())));
          }
        }
        // The body is read only to be dropped, so that the next head starts the buffer: with
        // length 29 and 40 bytes held, 11 remain. The min covers a connection that ended early.
        while (buffer.size() < length) {
          char chunk[16384];
          const int got = SSL_read(ssl, chunk, sizeof chunk);
          if (got <= 0) break;
          buffer.append(chunk, static_cast<std::size_t>(got));
        }
        buffer.erase(0, std::min(length, buffer.size()));
        // For "GET /x HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
        // 4.
        const Answer reply =
            answer(line.substr(0, first), line.substr(first + 1, second - first - 1));
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                          (reply.status == 200 ? " OK" : " Not Found") +
                          "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                          std::to_string(reply.body.size()) + "\r\n\r\n";
        out += reply.body;
        if (SSL_write(ssl, out.data(), static_cast<int>(out.size())) <= 0) break;
      }
      SSL_shutdown(ssl);
    }
    // SSL_set_fd leaves the socket with the caller, so freeing the session does not close it.
    SSL_free(ssl);
    ::close(fd);
  }
};

TlsProxyService::TlsProxyService(const std::string& host, const std::string& ca_path)
    : state_(std::make_shared<State>()) {
  EVP_PKEY* ca_key = EVP_EC_gen("P-256");
  EVP_PKEY* host_key = EVP_EC_gen("P-256");
  if (ca_key == nullptr || host_key == nullptr) fail("key generation");

  X509* ca = new_certificate(ca_key, "vell benchmark CA", 1);
  X509_set_issuer_name(ca, X509_get_subject_name(ca));
  add_extension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
  add_extension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
  add_extension(ca, ca, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers the names and extensions set above.
  if (X509_sign(ca, ca_key, EVP_sha256()) == 0) fail("CA signature");

  X509* leaf = new_certificate(host_key, host, 2);
  X509_set_issuer_name(leaf, X509_get_subject_name(ca));
  add_extension(leaf, ca, NID_basic_constraints, "critical,CA:FALSE");
  add_extension(leaf, ca, NID_key_usage, "critical,digitalSignature");
  add_extension(leaf, ca, NID_ext_key_usage, "serverAuth");
  add_extension(leaf, ca, NID_subject_key_identifier, "hash");
  add_extension(leaf, ca, NID_authority_key_identifier, "keyid");
  // Clients match the host against this entry, so it must be the name they send in CONNECT.
  add_extension(leaf, ca, NID_subject_alt_name, ("DNS:" + host).c_str());
  if (X509_sign(leaf, ca_key, EVP_sha256()) == 0) fail("host signature");

  FILE* file = std::fopen(ca_path.c_str(), "w");
  if (file == nullptr || PEM_write_X509(file, ca) != 1) fail("cannot write " + ca_path);
  std::fclose(file);

  // The context takes its own references to certificate and key, which is why all four objects can
  // be freed below.
  state_->context = SSL_CTX_new(TLS_server_method());
  if (state_->context == nullptr || SSL_CTX_use_certificate(state_->context, leaf) != 1 ||
      SSL_CTX_use_PrivateKey(state_->context, host_key) != 1) {
    fail("TLS context");
  }
  X509_free(leaf);
  X509_free(ca);
  EVP_PKEY_free(host_key);
  EVP_PKEY_free(ca_key);

  state_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the system picks a free one, and getsockname reads it back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (state_->listener < 0 ||
      ::bind(state_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(state_->listener, 64) != 0 ||
      ::getsockname(state_->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  state_->port = ntohs(address.sin_port);
  // Started last, when context, listener and port are set; the threads read these without a lock.
  // The lambda captures the state, not this.
  state_->acceptor = std::thread([state = state_] {
    while (!state->stopping) {
      const int fd = ::accept(state->listener, nullptr, nullptr);
      // Shutting down the listener makes accept fail; the flag tells that end from a passing
      // error, which is retried.
      if (fd < 0) {
        if (state->stopping) return;
        continue;
      }
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      std::thread([state, fd] { state->serve(fd); }).detach();
    }
  });
}

TlsProxyService::~TlsProxyService() {
  // The flag is set before the shutdown so that the woken acceptor sees it. The listener is closed
  // only after the join, so its number cannot be reused while accept still uses it.
  state_->stopping = true;
  ::shutdown(state_->listener, SHUT_RDWR);
  state_->acceptor.join();
  ::close(state_->listener);
}

std::uint16_t TlsProxyService::port() const { return state_->port; }

std::string TlsProxyService::proxy_url() const {
  return "http://127.0.0.1:" + std::to_string(state_->port);
}

// Returns a copy made under the lock, as connection threads may be adding to the list.
std::vector<std::string> TlsProxyService::targets() const {
  std::lock_guard lock(state_->mutex);
  return state_->targets;
}

void TlsProxyService::clear_targets() {
  std::lock_guard lock(state_->mutex);
  state_->targets.clear();
}

}  // namespace vell::bench
