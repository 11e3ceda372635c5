#include "api/stream_reader.h"

#include "api/api_response.h"
#include "api/bearer_requests.h"
#include "api/charset_conversion.h"
#include "api/url.h"
#include "core/utf8.h"

namespace vell {
namespace {

constexpr std::string_view kNotUtf8 = "stream did not contain valid UTF-8";

bool is_success(std::uint16_t status) { return status >= 200 && status <= 299; }

}  // namespace

StreamLineReader::StreamLineReader(const StreamHandler& handler, std::size_t line_limit)
    : handler_(handler), line_limit_(line_limit) {}

bool StreamLineReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto newline = bytes.find('\n');
    const std::string_view part = bytes.substr(0, newline);
    // One byte more may be held while waiting: it may be the '\r' of the line end.
    if (part.size() > line_limit_ + 1 - pending_.size()) return refuse();
    pending_.append(part);
    if (newline == std::string_view::npos) return true;
    bytes.remove_prefix(newline + 1);
    if (pending_.size() - (pending_.ends_with('\r') ? 1 : 0) > line_limit_) return refuse();
    pending_ += '\n';
    std::string line = std::move(pending_);
    pending_.clear();
    if (!take(line)) return false;
  }
  return true;
}

void StreamLineReader::finish() {
  if (pending_.empty()) return;
  if (pending_.size() - (pending_.ends_with('\r') ? 1 : 0) > line_limit_) {
    refuse();
    return;
  }
  std::string line = std::move(pending_);
  pending_.clear();
  take(line);
}

bool StreamLineReader::refuse() {
  too_long_ = true;
  return false;
}

bool StreamLineReader::take(std::string_view line) {
  if (!is_valid_utf8(line)) {
    invalid_utf8_ = true;
    return false;
  }
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  line = trim_white_space(line);
  if (line.empty()) return true;
  Expected<Json, JsonFault> value = read_json(line);
  if (value) return handler_(*value);
  // A line that is not JSON is no event (a proxy's notice, a torn line) and
  // is passed over. One nested too deep is an event the service sent that
  // cannot be held: it ends the stream, as a line over the length limit does,
  // rather than go missing without a word.
  if (value.error() == JsonFault::NotJson) return true;
  too_deep_ = true;
  return false;
}

Expected<void, ApiError> stream_lines(HttpBackend& backend, std::string_view path, Params params,
                                      const StreamHandler& handler) {
  const std::string url = url_with_query(join_url(backend.base_url(), path), params);
  auto token = fetch_bearer_token(backend);
  if (!token) return Unexpected(std::move(token).error());

  HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + *token}};

  const std::size_t limit = backend.client().options().body_limit;
  StreamLineReader reader(handler, limit);
  std::string error_body;
  const ChunkHandler on_chunk = [&](std::uint16_t status, std::string_view chunk) {
    if (!is_success(status)) {
      // An error answer that goes on past the limit is explained by its status alone.
      if (chunk.size() > limit - error_body.size()) {
        error_body.clear();
        return false;
      }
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
      return Unexpected(refusal_error(failure.status, ""));
    }
    return Unexpected(transport_error(failure));
  }
  // Stopped from outside (an interrupt), or by the caller's check before the
  // answer's head arrived (the reader of the output went away first): the
  // caller knows why, and there is no answer to judge.
  if (outcome->cancelled || (outcome->stopped && outcome->status == 0)) return {};
  if (!is_success(outcome->status)) {
    return Unexpected(
        refusal_error(outcome->status, decode_body_text(error_body, outcome->content_type)));
  }
  if (!outcome->stopped) reader.finish();
  if (reader.invalid_utf8()) return Unexpected(ApiError::message(std::string(kNotUtf8)));
  if (reader.too_long()) {
    return Unexpected(
        ApiError::message("stream line longer than the limit of " + describe_size(limit)));
  }
  if (reader.too_deep())
    return Unexpected(ApiError::message("stream line " + json_too_deep_text()));
  return {};
}

}  // namespace vell
