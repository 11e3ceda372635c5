#include "api/signed_request.h"

#include "api/api_response.h"
#include "api/url.h"

namespace vell {
namespace {

SignedRequest sign_for_account(HttpBackend& backend, std::string_view method, std::string_view url,
                               const Params& params) {
  const AccountTokens& tokens = backend.tokens();
  return backend.signer().sign(method, url, Token{tokens.consumer_key, tokens.consumer_secret},
                               Token{tokens.token, tokens.token_secret}, params);
}

}  // namespace

Expected<Json, ApiError> send_signed(HttpBackend& backend, std::string_view method,
                                     std::string_view path, Params params,
                                     std::optional<Json> body) {
  auto answer = send_signed_text(backend, method, path, std::move(params), std::move(body));
  if (!answer) return Unexpected(std::move(answer).error());
  return parse_answer(*answer, path);
}

Expected<AnswerText, ApiError> send_signed_text(HttpBackend& backend, std::string_view method,
                                                std::string_view path, Params params,
                                                std::optional<Json> body) {
  const std::string url = join_url(backend.base_url(), path);
  if (method != "GET" && method != "POST" && method != "DELETE") {
    return Unexpected(ApiError::message("Unsupported HTTP method: " + std::string(method)));
  }
  const SignedRequest signed_request = sign_for_account(backend, method, url, params);

  HttpRequest request;
  request.method = std::string(method);
  request.url = url_with_query(url, params);
  request.headers = {{"Authorization", signed_request.authorization},
                     {"Accept", "application/json"}};
  if (body) {
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body->dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  return send_and_read(backend.client(), request);
}

Expected<Json, ApiError> send_signed_form_body(HttpBackend& backend, std::string_view path,
                                               Params form) {
  const std::string url = join_url(backend.base_url(), path);
  SignedRequest signed_request = sign_for_account(backend, "POST", url, form);

  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Authorization", std::move(signed_request.authorization)},
                     {"Accept", "application/json"},
                     {"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = std::move(signed_request.form_body);
  return send_and_parse(backend.client(), request, path);
}

}  // namespace vell
