// App-only requests with the OAuth 2 bearer token of the client-credentials
// grant. The token is fetched at most once per run and cached in the backend.
#pragma once

#include <string>
#include <string_view>

#include "api/api_error.h"
#include "api/api_response.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"
#include "core/json.h"

namespace vell {

// The cached token when it is not blank; otherwise one POST to the token
// endpoint with the consumer pair as Basic credentials, whose token is checked
// (a non-blank string without control characters), cached and returned. A
// failure leaves the cache as it was.
Expected<std::string, ApiError> fetch_bearer_token(HttpBackend& backend);

// One GET of the base URL joined with `path`, the parameters in the query.
// A 2xx answer gives its parsed body; one that is not JSON fails
// (parse_answer).
Expected<Json, ApiError> get_bearer(HttpBackend& backend, std::string_view path, Params params);
// The same, giving the answer's text unparsed, with its content type.
Expected<AnswerText, ApiError> get_bearer_text(HttpBackend& backend, std::string_view path,
                                               Params params);

// One POST of `body` as compact JSON to the base URL joined with `path`.
Expected<Json, ApiError> post_json_bearer(HttpBackend& backend, std::string_view path, Json body);

}  // namespace vell
