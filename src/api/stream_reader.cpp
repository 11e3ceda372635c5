#include "api/stream_reader.h"

#include "api/api_response.h"
#include "api/bearer_requests.h"
#include "api/body_text.h"
#include "api/url.h"
#include "core/utf8.h"

namespace vell {
namespace {

constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";

bool is_success(std::uint16_t status) { return status >= 200 && status <= 299; }

// Gathers the body into lines and hands their values on.
class LineReader {
 public:
  explicit LineReader(const StreamHandler& handler) : handler_(handler) {}

  // False when reading must stop (the handler said so, or a bad line).
  bool feed(std::string_view bytes) {
    while (!bytes.empty()) {
      const auto newline = bytes.find('\n');
      if (newline == std::string_view::npos) {
        pending_.append(bytes);
        return true;
      }
      pending_.append(bytes.substr(0, newline + 1));
      bytes.remove_prefix(newline + 1);
      std::string line = std::move(pending_);
      pending_.clear();
      if (!take(line)) return false;
    }
    return true;
  }

  // The body ended: its last line may lack a line feed.
  void finish() {
    if (pending_.empty()) return;
    std::string line = std::move(pending_);
    pending_.clear();
    take(line);
  }

  bool invalid_utf8() const { return invalid_utf8_; }

 private:
  bool take(std::string_view line) {
    if (!is_valid_utf8(line)) {
      invalid_utf8_ = true;
      return false;
    }
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trim_white_space(line);
    if (line.empty()) return true;
    Json value = Json::parse(line, nullptr, false);
    if (value.is_discarded()) return true;
    return handler_(value);
  }

  const StreamHandler& handler_;
  std::string pending_;
  bool invalid_utf8_ = false;
};

}  // namespace

Expected<void, ApiError> stream_lines(HttpBackend& backend, std::string_view path, Params params,
                                      const StreamHandler& handler) {
  const std::string url = url_with_query(join_url(backend.base_url(), path), params);
  auto token = fetch_bearer_token(backend);
  if (!token) return Unexpected(std::move(token).error());

  HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + *token}};

  LineReader reader(handler);
  std::string error_body;
  const ChunkHandler on_chunk = [&](std::uint16_t status, std::string_view chunk) {
    if (!is_success(status)) {
      error_body.append(chunk);
      return true;
    }
    return reader.feed(chunk);
  };
  auto outcome = backend.client().send_streaming(request, backend.stream_idle_limit(), on_chunk);
  if (!outcome) {
    const HttpFailure& failure = outcome.error();
    // An error answer whose body cannot be read is reported with an empty one.
    if (failure.status != 0 && !is_success(failure.status)) {
      return Unexpected(ApiError::message(api_error_message(failure.status, "")));
    }
    return Unexpected(transport_error(failure));
  }
  // Stopped from outside (an interrupt): the caller knows why.
  if (outcome->cancelled) return {};
  if (!is_success(outcome->status)) {
    return Unexpected(ApiError::message(
        api_error_message(outcome->status, decode_body_text(error_body, outcome->content_type))));
  }
  if (reader.invalid_utf8()) return Unexpected(ApiError::message(std::string(kNotUtf8)));
  if (outcome->stopped) return {};
  reader.finish();
  if (reader.invalid_utf8()) return Unexpected(ApiError::message(std::string(kNotUtf8)));
  return {};
}

}  // namespace vell
