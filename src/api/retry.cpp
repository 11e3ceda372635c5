#include "api/retry.h"

#include "api/bearer_requests.h"
#include "api/signed_request.h"

namespace vell {
namespace {

constexpr int kMaxAttempts = 3;

// 429 or 500 to 599.
bool is_retryable_status(std::uint16_t status) {
  return status == 429 || (status >= 500 && status <= 599);
}

// `client`, when given, is the one the attempts go through: once it is
// stopping (an interrupt), no attempt is repeated.
template <class Value>
Expected<Value, ApiError> retry(const std::function<Expected<Value, ApiError>()>& attempt,
                                const HttpClient* client = nullptr) {
  std::optional<ApiError> kept;
  for (int tries = 0; tries < kMaxAttempts; ++tries) {
    auto result = attempt();
    if (result) return result;
    ApiError error = std::move(result).error();
    // The refusals before this one stay with it (a 403 after 429s).
    if (kept) error.take_statuses(*kept);
    if (error.kind != ApiError::Kind::Message || !is_retryable_status(message_status(error.text)) ||
        (client != nullptr && client->stopping())) {
      return Unexpected(std::move(error));
    }
    kept = std::move(error);
  }
  return Unexpected(std::move(*kept));
}

}  // namespace

Expected<Json, ApiError> retry_by_rule(const std::function<Expected<Json, ApiError>()>& attempt) {
  return retry(attempt);
}

Expected<AnswerText, ApiError> retry_text_by_rule(
    const std::function<Expected<AnswerText, ApiError>()>& attempt) {
  return retry(attempt);
}

std::uint16_t message_status(std::string_view text) {
  if (text.size() < 3) return 0;
  if (text.size() > 3 && (static_cast<unsigned char>(text[3]) & 0xC0) == 0x80) return 0;
  std::string_view head = text.substr(0, 3);
  if (head.front() == '+') head.remove_prefix(1);
  std::uint16_t status = 0;
  for (char c : head) {
    if (c < '0' || c > '9') return 0;
    status = static_cast<std::uint16_t>(status * 10 + (c - '0'));
  }
  return status;
}

Expected<Json, ApiError> get_with_retry(HttpBackend& backend, std::string_view path,
                                        Params params) {
  return retry<Json>([&] { return send_signed(backend, "GET", path, params); }, &backend.client());
}

Expected<Json, ApiError> with_retry(HttpBackend& backend, const GetFn& get, std::string_view path,
                                    Params params) {
  return retry<Json>([&] { return get(backend, path, params); }, &backend.client());
}

Expected<Json, ApiError> post_stream_rules(HttpBackend& backend, Json body) {
  int sent = 0;
  return post_stream_rules(backend, std::move(body), sent);
}

Expected<Json, ApiError> post_stream_rules(HttpBackend& backend, Json body, int& sent) {
  return retry<Json>(
      [&]() -> Expected<Json, ApiError> {
        // A token that cannot be had stops the attempt before the post.
        if (auto token = fetch_bearer_token(backend); !token) {
          return Unexpected(std::move(token).error());
        }
        ++sent;
        return post_json_bearer(backend, kStreamRulesPath, body);
      },
      &backend.client());
}

}  // namespace vell
