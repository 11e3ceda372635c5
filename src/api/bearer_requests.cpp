#include "api/bearer_requests.h"

#include "api/api_response.h"
#include "api/url.h"
#include "core/base64.h"
#include "core/json.h"
#include "core/utf8.h"

namespace vell {
namespace {

constexpr std::string_view kNoToken = "OAuth2 token response did not include access_token";

}  // namespace

Expected<std::string, ApiError> fetch_bearer_token(HttpBackend& backend) {
  if (const auto& cached = backend.bearer_token(); cached && !is_blank(*cached)) return *cached;

  const AccountTokens& tokens = backend.tokens();
  const std::string basic = base64_encode(percent_encode(tokens.consumer_key) + ":" +
                                          percent_encode(tokens.consumer_secret));
  HttpRequest request;
  request.method = "POST";
  request.url = backend.base_url() + "/oauth2/token";
  request.headers = {{"Authorization", "Basic " + basic},
                     {"Content-Type", "application/x-www-form-urlencoded;charset=UTF-8"}};
  request.body = "grant_type=client_credentials";
  auto response = backend.client().send(request);
  if (!response) return Unexpected(transport_error(response.error()));
  auto text = read_response(std::move(response).value());
  if (!text) return Unexpected(std::move(text).error());

  // One JSON value and nothing else: a NUL and junk after the object do not
  // pass for the token.
  const Expected<Json, JsonFault> read = read_json(*text);
  if (!read) {
    return Unexpected(
        ApiError::json_parse(read.error() == JsonFault::TooDeep
                                 ? "the answer of /oauth2/token is " + json_too_deep_text()
                                 : "the answer of /oauth2/token is not JSON"));
  }
  const Json& answer = *read;
  const auto token = answer.is_object() ? answer.find("access_token") : answer.end();
  if (!answer.is_object() || token == answer.end() || !token->is_string() ||
      is_blank(token->get_ref<const std::string&>())) {
    return Unexpected(ApiError::message(std::string(kNoToken)));
  }
  const std::string& value = token->get_ref<const std::string&>();
  if (!is_valid_header_value(value)) {
    return Unexpected(
        ApiError::message("OAuth2 token response held an access_token with a control character"));
  }
  backend.set_bearer_token(value);
  return value;
}

Expected<Json, ApiError> get_bearer(HttpBackend& backend, std::string_view path, Params params) {
  auto answer = get_bearer_text(backend, path, std::move(params));
  if (!answer) return Unexpected(std::move(answer).error());
  return parse_answer(*answer, path);
}

Expected<AnswerText, ApiError> get_bearer_text(HttpBackend& backend, std::string_view path,
                                               Params params) {
  auto token = fetch_bearer_token(backend);
  if (!token) return Unexpected(std::move(token).error());
  HttpRequest request;
  request.method = "GET";
  request.url = url_with_query(join_url(backend.base_url(), path), params);
  request.headers = {{"Authorization", "Bearer " + *token}};
  return send_and_read(backend.client(), request);
}

Expected<Json, ApiError> post_json_bearer(HttpBackend& backend, std::string_view path, Json body) {
  auto token = fetch_bearer_token(backend);
  if (!token) return Unexpected(std::move(token).error());
  HttpRequest request;
  request.method = "POST";
  request.url = join_url(backend.base_url(), path);
  request.headers = {{"Authorization", "Bearer " + *token},
                     {"Accept", "application/json"},
                     {"Content-Type", "application/json"}};
  request.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  return send_and_parse(backend.client(), request, path);
}

}  // namespace vell
