// The retry rule: reads and stream-rule posts are tried up to three times in
// a row, with no pause, while they fail with 429 or a 5xx status.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "api/api_error.h"
#include "api/api_response.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"
#include "core/json.h"

namespace vell {

// A GET operation passed as a value; callers pass get_bearer.
using GetFn = std::function<Expected<Json, ApiError>(HttpBackend&, std::string_view, Params)>;

// The status at the head of a message: its first three bytes read as an
// unsigned number (an optional '+', then digits only); 0 when they are not one,
// when the text is shorter, or when the fourth byte continues a UTF-8 character.
std::uint16_t message_status(std::string_view text);

// Runs `attempt` by the rule: up to three attempts in a row while it fails
// with an ApiError Message headed by 429 or a 5xx status; the first success,
// else the last failure (any other failure at once), holding the statuses
// of the attempts before it as other statuses. The entry points below
// that take the backend repeat no attempt once its client is stopping
// (HttpClient::watch_stop_flag).
Expected<Json, ApiError> retry_by_rule(const std::function<Expected<Json, ApiError>()>& attempt);
// The same for reads that keep the answer's text.
Expected<AnswerText, ApiError> retry_text_by_rule(
    const std::function<Expected<AnswerText, ApiError>()>& attempt);

// A signed GET (send_signed), retried by the rule.
Expected<Json, ApiError> get_with_retry(HttpBackend& backend, std::string_view path, Params params);

// `get` with each attempt's own copy of the parameters, retried by the rule.
Expected<Json, ApiError> with_retry(HttpBackend& backend, const GetFn& get, std::string_view path,
                                    Params params);

// The rule endpoint of the filtered stream.
inline constexpr std::string_view kStreamRulesPath = "/2/tweets/search/stream/rules";

// post_json_bearer of the body to kStreamRulesPath, retried.
Expected<Json, ApiError> post_stream_rules(HttpBackend& backend, Json body);
// The same, adding one to `sent` for each attempt whose post went out (the
// bearer token was in hand), so that the caller knows how many times the
// service may have carried out the request.
Expected<Json, ApiError> post_stream_rules(HttpBackend& backend, Json body, int& sent);

}  // namespace vell
