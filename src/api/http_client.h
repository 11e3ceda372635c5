// The blocking HTTP client of the request layer, on libcurl with OpenSSL.
//
// One client keeps one connection cache; requests run one at a time on the
// caller's thread. Server certificates are always verified (SSL_CERT_FILE and
// SSL_CERT_DIR name the trust store when set), proxies come from the usual
// environment variables, only http and https URLs are followed, redirects are
// not, and libcurl's verbose output is never turned on. Header values that
// hold a control character are refused before anything is sent.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/expected.h"

namespace vell {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The most bytes of one answer body, or of one line of a stream, that are
// held in memory: far above any real answer, and it keeps a broken proxy or
// service that never ends its answer from filling memory.
inline constexpr std::size_t kBodyLimit = std::size_t{64} << 20;

struct HttpClientOptions {
  std::optional<std::string> user_agent;      // none: libcurl sends none
  std::chrono::milliseconds timeout{30'000};  // per request; for a stream, until the head
  std::size_t body_limit = kBodyLimit;        // see kBodyLimit; tests lower it
};

// A byte count for messages: "64 MiB", "12 KiB", "100 bytes".
std::string describe_size(std::size_t bytes);

struct HttpRequest {
  std::string method;  // "GET", "POST", "DELETE", ...
  std::string url;
  HttpHeaders headers;  // "Accept: */*" is added when absent
  std::optional<std::string> body;
};

struct HttpResponse {
  std::uint16_t status = 0;
  std::string content_type;  // the Content-Type header, or empty
  std::string body;          // the raw bytes
};

// A request that failed in the client. The text never starts with digits, so
// it cannot be mistaken for a status head.
struct HttpFailure {
  std::string text;
  std::uint16_t status = 0;  // the answer's status when its head had arrived
};

struct StreamOutcome {
  std::uint16_t status = 0;
  std::string content_type;
  bool stopped = false;    // the chunk handler or the stream check asked to stop
  bool cancelled = false;  // the watched stop flag ended the transfer
};

// Called with each piece of the body as it arrives (any status); returns
// whether to go on reading.
using ChunkHandler = std::function<bool(std::uint16_t status, std::string_view chunk)>;

// False when the value holds a control character (any byte below 0x20, or 0x7F).
bool is_valid_header_value(std::string_view value);

class HttpClient {
 public:
  static Expected<HttpClient, std::string> create(HttpClientOptions options = {});

  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  ~HttpClient();

  const HttpClientOptions& options() const;

  // Sends the request and reads the whole answer, within the time limit; an
  // answer body longer than the body limit fails.
  Expected<HttpResponse, HttpFailure> send(const HttpRequest& request);

  // Sends the request and hands the body to `on_chunk` as it arrives. There
  // is no limit on the whole transfer: the head must arrive within the
  // client's time limit, and afterwards each wait for data may last at most
  // `idle_limit`.
  Expected<StreamOutcome, HttpFailure> send_streaming(const HttpRequest& request,
                                                      std::chrono::milliseconds idle_limit,
                                                      const ChunkHandler& on_chunk);

  // A flag that stops the client's requests once it turns true; a signal
  // handler may set it. From the moment the client sees it raised (a signal
  // cuts a wait short; else a transfer looks at least once a second), a
  // request in flight, or one started later, may run until `grace` has
  // passed; past it, a request in flight is abandoned and a new one is not
  // sent, either failing with a text that says so. A stream ends at once
  // whatever the grace: the call returns with `cancelled` set and the
  // connection dropped. Watching the same flag with another grace keeps the
  // moment it was seen. nullptr, the default, watches nothing.
  void watch_stop_flag(const std::atomic<bool>* flag, std::chrono::milliseconds grace = {});
  // Whether the watched flag has been raised: callers start nothing new
  // that they could leave out, such as a repeated attempt.
  bool stopping() const;

  // A check run whenever a stream waits for data, at least once a second:
  // when it returns true, the stream ends as when the chunk handler asks to
  // stop. An empty function, the default, checks nothing.
  void set_stream_check(std::function<bool()> should_end);

 private:
  struct Impl;
  explicit HttpClient(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace vell
