#include "api/signed_request.h"

#include "api/api_response.h"
#include "api/url.h"

namespace vell {

Expected<Json, ApiError> send_signed(HttpBackend& backend, std::string_view method,
                                     std::string_view path, Params params,
                                     std::optional<Json> body) {
  const std::string url = join_url(backend.base_url(), path);
  if (method != "GET" && method != "POST" && method != "DELETE") {
    return Unexpected(ApiError::message("Unsupported HTTP method: " + std::string(method)));
  }
  const Credentials& credentials = backend.credentials();
  const SignedRequest signed_request =
      backend.signer().sign(method, url, Token{credentials.consumer_key, credentials.consumer_secret},
                            Token{credentials.token, credentials.secret}, params);

  HttpRequest request;
  request.method = std::string(method);
  request.url = url_with_query(url, params);
  request.headers = {{"Authorization", signed_request.authorization},
                     {"Accept", "application/json"}};
  if (body) {
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body->dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  auto response = backend.client().send(request);
  if (!response) return Unexpected(transport_error(response.error()));
  auto text = read_response(std::move(response).value());
  if (!text) return Unexpected(std::move(text).error());
  return parse_body(*text);
}

}  // namespace vell
