/*
 * Turns an HTTP answer into text, then JSON, or into an ApiError at the first step that fails. A
 * request passes through send_and_read, which reports transport failures and hands the response to
 * read_response to split 2xx from refusals; send_and_parse then gives the text to parse_answer. A
 * 2xx answer can still carry only errors, which parse_answer lets through as a plain value, so
 * callers apply errors_without_data or checked_answer afterwards.
 */
#include "api/api_response.h"

#include "api/charset_conversion.h"
#include "api/status_reason.h"
#include "core/utf8.h"
#include "records/json_access.h"

namespace vell {
namespace {

// A body that is not a JSON object, such as an HTML page from a gateway, skips every lookup and
// ends at the reason phrase of the status.
std::string explanation(std::uint16_t status, std::string_view body) {
  const Json value = parse_json(body);
  if (value.is_object()) {
    if (auto errors = value.find("errors"); errors != value.end() && errors->is_array()) {
      std::string joined;
      bool found = false;
      for (const auto& element : *errors) {
        if (!element.is_object()) continue;
        auto message = element.find("message");
        if (message == element.end() || !message->is_string()) continue;
        // The flag, not the emptiness of the joined text, decides on the separator and the return,
        // so an empty message still counts as found: messages "" and "b" give ", b".
        if (found) joined += ", ";
        joined += message->get<std::string>();
        found = true;
      }
      if (found) return joined;
    }
    auto title = value.find("title");
    auto detail = value.find("detail");
    // Both members must be strings; a title alone falls through to "error" and then to the reason
    // phrase.
    if (title != value.end() && title->is_string() && detail != value.end() &&
        detail->is_string()) {
      return title->get<std::string>() + ": " + detail->get<std::string>();
    }
    if (auto error = value.find("error"); error != value.end() && error->is_string()) {
      return error->get<std::string>();
    }
  }
  if (auto phrase = reason_phrase(status)) return std::string(*phrase);
  return "Unknown error";
}

}  // namespace

Expected<std::string, ApiError> read_response(HttpResponse response) {
  std::string text = take_body_text(std::move(response.body), response.content_type);
  if (response.status >= 200 && response.status <= 299) return text;
  return Unexpected(refusal_error(response.status, text));
}

Json parse_body(std::string_view text) {
  // Blank text is no JSON document, so without this test an answer with no body would come back as
  // a discarded value instead of null.
  if (is_blank(text)) return nullptr;
  return parse_json(text);
}

Expected<Json, ApiError> parse_answer(const AnswerText& answer, std::string_view path) {
  if (is_blank(answer.text)) return Json(nullptr);
  Expected<Json, JsonFault> value = read_json(answer.text);
  if (value) return std::move(value).value();
  if (value.error() == JsonFault::TooDeep) return Unexpected(too_deep_answer(path));
  return Unexpected(not_json_answer(path, answer.content_type));
}

ApiError not_json_answer(std::string_view path, std::string_view content_type) {
  std::string text = "the answer of " + std::string(path) + " is not JSON (";
  text += content_type.empty() ? "no content type" : "content type " + std::string(content_type);
  return ApiError::message(std::move(text) + ")");
}

ApiError too_deep_answer(std::string_view path) {
  return ApiError::message("the answer of " + std::string(path) + " is " + json_too_deep_text());
}

std::string api_error_message(std::uint16_t status, std::string_view body) {
  return std::to_string(status) + ": " + explanation(status, body);
}

ApiError refusal_error(std::uint16_t status, std::string_view body) {
  return ApiError::refused(status, explanation(status, body));
}

std::optional<ApiError> errors_without_data(const Json& answer) {
  if (!has_member(answer, "errors") || has_member(answer, "data")) return std::nullopt;
  std::string joined;
  // The has_member test above guarantees the key, which the const operator[] needs because it
  // cannot insert a missing one.
  const Json& errors = answer["errors"];
  if (errors.is_array()) {
    for (const Json& error : errors) {
      // Each error adds at most one text: {"title":"Gone","detail":"No user"} adds "No user", and
      // an error with none of the three is passed over.
      const std::string* text = string_member(error, "message");
      if (text == nullptr) text = string_member(error, "detail");
      if (text == nullptr) text = string_member(error, "title");
      if (text == nullptr) continue;
      if (!joined.empty()) joined += ", ";
      joined += *text;
    }
  }
  return ApiError::message(joined.empty() ? std::string("Unknown error") : joined);
}

Expected<Json, ApiError> checked_answer(Expected<Json, ApiError> answer) {
  if (!answer) return answer;
  if (auto failure = errors_without_data(*answer)) return Unexpected(std::move(*failure));
  return answer;
}

ApiError transport_error(const HttpFailure& failure) { return ApiError::message(failure.text); }

// The path serves only to name the answer in an error text; the request itself is sent as given.
Expected<Json, ApiError> send_and_parse(HttpClient& client, const HttpRequest& request,
                                        std::string_view path) {
  auto answer = send_and_read(client, request);
  if (!answer) return Unexpected(std::move(answer).error());
  return parse_answer(*answer, path);
}

Expected<AnswerText, ApiError> send_and_read(HttpClient& client, const HttpRequest& request) {
  auto response = client.send(request);
  if (!response) return Unexpected(transport_error(response.error()));
  // Copied before the response is moved into read_response, since parse_answer needs the type
  // later to describe an answer that is not JSON.
  std::string content_type = response->content_type;
  auto text = read_response(std::move(response).value());
  if (!text) return Unexpected(std::move(text).error());
  return AnswerText{std::move(text).value(), std::move(content_type)};
}

}  // namespace vell
