// Turning the service's answers into JSON values or error messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_error.h"
#include "api/http_client.h"
#include "core/expected.h"
#include "core/json.h"

namespace vell {

// The text of a 2xx answer, decoded by its charset, and the Content-Type
// header it came with (empty when there was none).
struct AnswerText {
  std::string text;
  std::string content_type;
};

// The body as text (decoded by its charset) for a 2xx answer; otherwise an
// ApiError of refusal_error.
Expected<std::string, ApiError> read_response(HttpResponse response);

// A blank body is null; a body that is one JSON document (white space around
// it allowed, nothing else) is that value; anything else is a discarded
// value. Never fails.
Json parse_body(std::string_view text);

// The value of the 2xx answer of `path`: null for a blank text, as
// parse_body; the value of a text that is one JSON document (read_json,
// white space around it allowed). Where parse_body gives a discarded value,
// this gives an error instead, so that no reader takes the answer for an
// empty one: for a text nested deeper than kMaxJsonDepth, the error of
// too_deep_answer; for any other text that is not JSON (a captive portal's
// HTML page, a proxy's notice), the error of not_json_answer.
Expected<Json, ApiError> parse_answer(const AnswerText& answer, std::string_view path);

// "the answer of {path} is not JSON (content type {type})", or "(no content
// type)". A Message without a status head: the status was 2xx, so it is
// shown whole and never retried.
ApiError not_json_answer(std::string_view path, std::string_view content_type);

// "the answer of {path} is nested deeper than the limit of 512 levels"; a
// Message without a status head, as not_json_answer.
ApiError too_deep_answer(std::string_view path);

// "{status}: {explanation}": the "errors" messages joined by ", ", else
// "title: detail", else "error", else the status's reason phrase, else
// "Unknown error".
std::string api_error_message(std::uint16_t status, std::string_view body);

// The ApiError of an answer with `status` outside 200 to 299: the text of
// api_error_message, and the status itself.
ApiError refusal_error(std::uint16_t status, std::string_view body);

// A 2xx answer that reports a failure: an object with "errors" and no
// "data" (a post or user that is gone, suspended or never was) is the error
// made of its error texts, each one's "message", else "detail", else
// "title", joined by ", " ("Unknown error" when none is readable). Any other
// answer gives nothing.
std::optional<ApiError> errors_without_data(const Json& answer);

// The answer of a request, or its failure: a failed request's error, or that
// of errors_without_data for an answer that reports only errors.
Expected<Json, ApiError> checked_answer(Expected<Json, ApiError> answer);

// The ApiError Message for a request that failed in the HTTP client.
ApiError transport_error(const HttpFailure& failure);

// Sends the request for `path` on the client and turns the answer into a
// JSON value: transport_error, then read_response, then parse_answer.
Expected<Json, ApiError> send_and_parse(HttpClient& client, const HttpRequest& request,
                                        std::string_view path);

// The same up to the text of a 2xx answer, for callers that read it
// themselves (the paginator of posts).
Expected<AnswerText, ApiError> send_and_read(HttpClient& client, const HttpRequest& request);

}  // namespace vell
