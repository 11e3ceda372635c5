#include "api/http_client.h"

#include <cctype>
#include <cstdlib>

#include "api/curl_library.h"

namespace vell {
namespace {

using Clock = std::chrono::steady_clock;

bool is_token_char(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
      return true;
    default:
      return false;
  }
}

bool is_valid_header_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!is_token_char(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool has_header(const HttpHeaders& headers, std::string_view name) {
  for (const auto& header : headers) {
    if (header.first.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(header.first[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return true;
  }
  return false;
}

// The URL without its query, for error texts: a query may be long (media
// data travels there) and says nothing about the failure.
std::string_view url_for_message(std::string_view url) { return url.substr(0, url.find('?')); }

std::string describe_duration(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " s";
  return std::to_string(limit.count()) + " ms";
}

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_library().slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct BodyCollector {
  std::string body;
  std::size_t limit = 0;
  bool too_long = false;
};

std::size_t collect_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* collector = static_cast<BodyCollector*>(user);
  if (size * count > collector->limit - collector->body.size()) {
    collector->too_long = true;
    return 0;  // ends the transfer
  }
  collector->body.append(data, size * count);
  return size * count;
}

// The watched stop flag, and how long the requests may still run once the
// client has seen it raised.
class StopWatch {
 public:
  void watch(const std::atomic<bool>* flag, std::chrono::milliseconds grace) {
    if (flag != flag_) seen_.reset();
    flag_ = flag;
    grace_ = grace;
  }

  bool raised() const { return flag_ != nullptr && flag_->load(std::memory_order_relaxed); }

  // Once the flag is raised, the moment past which no request may run.
  std::optional<Clock::time_point> deadline() {
    if (!raised()) return std::nullopt;
    if (!seen_) seen_ = Clock::now();
    return *seen_ + grace_;
  }

  bool passed() {
    const auto end = deadline();
    return end && Clock::now() >= *end;
  }

  std::chrono::milliseconds grace() const { return grace_; }

 private:
  const std::atomic<bool>* flag_ = nullptr;
  std::chrono::milliseconds grace_{0};
  std::optional<Clock::time_point> seen_;
};

struct SendState {
  StopWatch* stop = nullptr;
  bool abandoned = false;
};

int send_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<SendState*>(user);
  if (state->stop->passed()) {
    state->abandoned = true;
    return 1;
  }
  return 0;
}

struct StreamState {
  CURL* handle = nullptr;
  const ChunkHandler* on_chunk = nullptr;
  StopWatch* stop = nullptr;
  const std::function<bool()>* should_end = nullptr;
  Clock::time_point started;
  Clock::time_point last_data;
  std::chrono::milliseconds head_limit{};
  std::chrono::milliseconds idle_limit{};
  bool head_done = false;
  bool stopped = false;
  bool cancelled = false;
  bool head_expired = false;
  bool idle_expired = false;
};

std::size_t stream_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* state = static_cast<StreamState*>(user);
  const std::string_view line(data, size * count);
  if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_library().easy_getinfo(state->handle, CURLINFO_RESPONSE_CODE, &status);
    // An interim 1xx head is followed by the real one.
    if (status >= 200) {
      state->head_done = true;
      state->last_data = Clock::now();
    }
  }
  return size * count;
}

std::size_t stream_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* state = static_cast<StreamState*>(user);
  state->last_data = Clock::now();
  long status = 0;
  curl_library().easy_getinfo(state->handle, CURLINFO_RESPONSE_CODE, &status);
  if (!(*state->on_chunk)(static_cast<std::uint16_t>(status),
                          std::string_view(data, size * count))) {
    state->stopped = true;
    return 0;  // ends the transfer
  }
  return size * count;
}

int stream_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<StreamState*>(user);
  if (state->stop->deadline()) {
    state->cancelled = true;
    return 1;
  }
  if (*state->should_end && (*state->should_end)()) {
    state->stopped = true;
    return 1;
  }
  const auto now = Clock::now();
  if (!state->head_done) {
    if (now - state->started > state->head_limit) {
      state->head_expired = true;
      return 1;
    }
  } else if (now - state->last_data > state->idle_limit) {
    state->idle_expired = true;
    return 1;
  }
  return 0;
}

}  // namespace

std::string describe_size(std::size_t bytes) {
  if (bytes != 0 && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes != 0 && bytes % (std::size_t{1} << 10) == 0)
    return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool is_valid_header_value(std::string_view value) {
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

struct HttpClient::Impl {
  CURL* handle = nullptr;
  HttpClientOptions options;
  StopWatch stop;
  std::function<bool()> stream_check;
  char error[CURL_ERROR_SIZE] = {};

  ~Impl() {
    if (handle != nullptr) curl_library().easy_cleanup(handle);
  }

  std::string curl_text(CURLcode code) const {
    if (error[0] != '\0') return error;
    return curl_library().easy_strerror(code);
  }

  std::uint16_t received_status() const {
    long status = 0;
    curl_library().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<std::uint16_t>(status);
  }

  std::string content_type() const {
    char* type = nullptr;
    curl_library().easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &type);
    return type != nullptr ? std::string(type) : std::string();
  }

  HttpFailure failure(const HttpRequest& request, std::string detail) const {
    const std::uint16_t status = received_status();
    const char* what =
        status != 0 ? "error reading the answer from url (" : "error sending request for url (";
    return HttpFailure{what + std::string(url_for_message(request.url)) + "): " + detail, status};
  }

  std::string abandoned_text() const {
    std::string text = "abandoned, as the run is stopping";
    if (stop.grace().count() > 0) text += ": no answer within " + describe_duration(stop.grace());
    return text;
  }

  // Sets up the handle for one request; a failure means nothing was sent.
  Expected<Slist, HttpFailure> prepare(const HttpRequest& request) {
    if (stop.passed()) {
      return Unexpected(HttpFailure{"request to " + std::string(url_for_message(request.url)) +
                                    " not sent: the run is stopping"});
    }
    for (const auto& [name, value] : request.headers) {
      const std::string refused =
          "request to " + std::string(url_for_message(request.url)) + " not sent: ";
      if (!is_valid_header_name(name)) {
        return Unexpected(HttpFailure{refused + "invalid header name"});
      }
      if (!is_valid_header_value(value)) {
        return Unexpected(HttpFailure{refused + "the value of the " + name +
                                      " header holds a control character"});
      }
    }
    curl_library().easy_reset(handle);
    error[0] = '\0';
    curl_library().easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_library().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_library().easy_setopt(handle, CURLOPT_VERBOSE, 0L);
    curl_library().easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_library().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_library().easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_library().easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_library().easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_library().easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (const char* file = std::getenv("SSL_CERT_FILE"); file != nullptr && *file != '\0') {
      curl_library().easy_setopt(handle, CURLOPT_CAINFO, file);
    }
    if (const char* dir = std::getenv("SSL_CERT_DIR"); dir != nullptr && *dir != '\0') {
      curl_library().easy_setopt(handle, CURLOPT_CAPATH, dir);
    }
    if (options.user_agent)
      curl_library().easy_setopt(handle, CURLOPT_USERAGENT, options.user_agent->c_str());
    curl_library().easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                               static_cast<long>(options.timeout.count()));

    if (request.method == "GET" && !request.body) {
      curl_library().easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
      if (request.method != "POST") {
        curl_library().easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
      }
      if (request.body || request.method == "POST") {
        const std::string* body = request.body ? &*request.body : nullptr;
        curl_library().easy_setopt(handle, CURLOPT_POSTFIELDS, body != nullptr ? body->data() : "");
        curl_library().easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                                   static_cast<curl_off_t>(body != nullptr ? body->size() : 0));
      }
    }

    curl_slist* list = nullptr;
    Slist headers;
    const auto add = [&](const std::string& line) {
      list = curl_library().slist_append(headers.release(), line.c_str());
      headers.reset(list);
    };
    for (const auto& [name, value] : request.headers) {
      add(value.empty() ? name + ";" : name + ": " + value);
    }
    if (!has_header(request.headers, "Accept")) add("Accept: */*");
    // libcurl would add a form Content-Type to a POST without one.
    if (!has_header(request.headers, "Content-Type")) add("Content-Type:");
    add("Expect:");
    curl_library().easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    return headers;
  }
};

HttpClient::HttpClient(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
HttpClient::~HttpClient() = default;

Expected<HttpClient, std::string> HttpClient::create(HttpClientOptions options) {
  auto library = load_curl_library();
  if (!library) return Unexpected(std::move(library).error());
  auto impl = std::make_unique<Impl>();
  impl->handle = curl_library().easy_init();
  if (impl->handle == nullptr)
    return Unexpected(std::string("the HTTP client could not be created"));
  impl->options = std::move(options);
  return HttpClient(std::move(impl));
}

const HttpClientOptions& HttpClient::options() const { return impl_->options; }

void HttpClient::watch_stop_flag(const std::atomic<bool>* flag, std::chrono::milliseconds grace) {
  impl_->stop.watch(flag, grace);
}

bool HttpClient::stopping() const { return impl_->stop.raised(); }

void HttpClient::set_stream_check(std::function<bool()> should_end) {
  impl_->stream_check = std::move(should_end);
}

Expected<HttpResponse, HttpFailure> HttpClient::send(const HttpRequest& request) {
  auto headers = impl_->prepare(request);
  if (!headers) return Unexpected(std::move(headers).error());
  BodyCollector collector;
  collector.limit = impl_->options.body_limit;
  curl_library().easy_setopt(impl_->handle, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(impl_->options.timeout.count()));
  curl_library().easy_setopt(impl_->handle, CURLOPT_WRITEFUNCTION, collect_body);
  curl_library().easy_setopt(impl_->handle, CURLOPT_WRITEDATA, &collector);
  SendState state{&impl_->stop};
  curl_library().easy_setopt(impl_->handle, CURLOPT_NOPROGRESS, 0L);
  curl_library().easy_setopt(impl_->handle, CURLOPT_XFERINFOFUNCTION, send_progress);
  curl_library().easy_setopt(impl_->handle, CURLOPT_XFERINFODATA, &state);
  const CURLcode code = curl_library().easy_perform(impl_->handle);
  if (code == CURLE_ABORTED_BY_CALLBACK && state.abandoned) {
    return Unexpected(impl_->failure(request, impl_->abandoned_text()));
  }
  if (code == CURLE_WRITE_ERROR && collector.too_long) {
    return Unexpected(impl_->failure(
        request, "the answer is longer than the limit of " + describe_size(collector.limit)));
  }
  if (code != CURLE_OK) return Unexpected(impl_->failure(request, impl_->curl_text(code)));
  return HttpResponse{impl_->received_status(), impl_->content_type(), std::move(collector.body)};
}

Expected<StreamOutcome, HttpFailure> HttpClient::send_streaming(
    const HttpRequest& request, std::chrono::milliseconds idle_limit,
    const ChunkHandler& on_chunk) {
  // Stopped before it began: nothing is sent.
  if (impl_->stop.deadline()) return StreamOutcome{0, {}, true, true};
  auto headers = impl_->prepare(request);
  if (!headers) return Unexpected(std::move(headers).error());
  StreamState state;
  state.handle = impl_->handle;
  state.on_chunk = &on_chunk;
  state.stop = &impl_->stop;
  state.should_end = &impl_->stream_check;
  state.started = Clock::now();
  state.last_data = state.started;
  state.head_limit = impl_->options.timeout;
  state.idle_limit = idle_limit;
  CURL* handle = impl_->handle;
  curl_library().easy_setopt(handle, CURLOPT_BUFFERSIZE, 8192L);
  curl_library().easy_setopt(handle, CURLOPT_HEADERFUNCTION, stream_header);
  curl_library().easy_setopt(handle, CURLOPT_HEADERDATA, &state);
  curl_library().easy_setopt(handle, CURLOPT_WRITEFUNCTION, stream_body);
  curl_library().easy_setopt(handle, CURLOPT_WRITEDATA, &state);
  curl_library().easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_library().easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, stream_progress);
  curl_library().easy_setopt(handle, CURLOPT_XFERINFODATA, &state);
  const CURLcode code = curl_library().easy_perform(handle);
  if (code == CURLE_ABORTED_BY_CALLBACK && state.cancelled) {
    return StreamOutcome{impl_->received_status(), impl_->content_type(), true, true};
  }
  if (code == CURLE_OK ||
      ((code == CURLE_WRITE_ERROR || code == CURLE_ABORTED_BY_CALLBACK) && state.stopped)) {
    return StreamOutcome{impl_->received_status(), impl_->content_type(), state.stopped};
  }
  if (code == CURLE_ABORTED_BY_CALLBACK && state.idle_expired) {
    return Unexpected(impl_->failure(
        request, "operation timed out: no data received for " + describe_duration(idle_limit)));
  }
  if (code == CURLE_ABORTED_BY_CALLBACK && state.head_expired) {
    return Unexpected(impl_->failure(request, "operation timed out: no answer within " +
                                                  describe_duration(impl_->options.timeout)));
  }
  return Unexpected(impl_->failure(request, impl_->curl_text(code)));
}

}  // namespace vell
