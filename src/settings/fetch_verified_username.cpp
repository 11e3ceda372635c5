/*
 * Signs and sends one GET, then picks the user name out of the JSON answer, with each failure
 * along the way ending in none.
 */
#include "settings/fetch_verified_username.h"

#include "api/form_post.h"
#include "core/json.h"
#include "settings/oauth_endpoints.h"

namespace vell {

std::optional<std::string> fetch_verified_username(std::string_view api_base, const Token& consumer,
                                                   const Token& access) {
  const std::string url = account_check_endpoint(api_base);
  const SignedRequest signed_request =
      OAuth1Signer().sign("GET", url, consumer, access, {{"user.fields", "username"}});
  HttpRequest request;
  request.method = "GET";
  // The query reuses the signer's own encoding of the signed parameter, so that URL and signature
  // agree.
  request.url = url + "?" + signed_request.form_body;
  request.headers = {{"Authorization", signed_request.authorization}};
  auto body = send_on_form_client(request);
  if (!body) return std::nullopt;

  // With exceptions off, malformed JSON comes back as a discarded value, tested next.
  const Json answer = Json::parse(*body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object() || answer.empty()) return std::nullopt;
  auto data = answer.find("data");
  if (data == answer.end() || !data->is_object() || data->empty()) return std::nullopt;
  auto named = data->find("username");
  // Only an absent username leads to screen_name; a username of null or 5 gives none.
  if (named == data->end()) named = data->find("screen_name");
  if (named == data->end() || !named->is_string()) return std::nullopt;
  return named->get<std::string>();
}

}  // namespace vell
