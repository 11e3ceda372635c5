// User-context requests signed with OAuth 1.0a.
#pragma once

#include <optional>
#include <string_view>

#include "api/api_error.h"
#include "api/api_response.h"
#include "api/http_backend.h"
#include "api/params.h"
#include "core/expected.h"
#include "core/json.h"

namespace vell {

// One request ("GET", "POST" or "DELETE") to the base URL joined with `path`,
// the parameters in the query for every method, signed with the backend's
// consumer and token pairs; `body`, when given, is sent as compact JSON and
// takes no part in the signature. A 2xx answer gives its parsed body; one
// that is not JSON fails (parse_answer).
Expected<Json, ApiError> send_signed(HttpBackend& backend, std::string_view method,
                                     std::string_view path, Params params,
                                     std::optional<Json> body = std::nullopt);
// The same, giving the text of a 2xx answer unparsed, with its content type.
Expected<AnswerText, ApiError> send_signed_text(HttpBackend& backend, std::string_view method,
                                                std::string_view path, Params params,
                                                std::optional<Json> body = std::nullopt);

// One POST through the backend, like send_signed, but with the parameters
// as an application/x-www-form-urlencoded body instead of the query; they
// take part in the OAuth 1.0a signature as such. For uploads, whose Base64
// content would not fit in a request line. Not to be confused with
// post_form_signed (form_post.h), the authorization flow's own POST: a full
// URL and token pairs given to it, its own client, the answer's text or a
// FormPostError.
Expected<Json, ApiError> send_signed_form_body(HttpBackend& backend, std::string_view path,
                                               Params form);

}  // namespace vell
