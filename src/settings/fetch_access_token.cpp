/*
 * Exchanges a request token and PIN for an access token in one signed form POST. A failed POST or
 * unreadable answer is passed on before any field is looked at. Both halves of the token are
 * required, but a missing screen_name is no error, so callers must expect a token without a name.
 */
#include "settings/fetch_access_token.h"

#include "api/form_post.h"
#include "core/utf8.h"
#include "settings/oauth_endpoints.h"
#include "settings/token_answer.h"

namespace vell {

Expected<AccessToken, CliError> fetch_access_token(std::string_view api_base,
                                                   const std::string& api_key,
                                                   const std::string& api_secret,
                                                   const RequestToken& request_token,
                                                   std::string_view pin) {
  auto fields = read_token_answer(
      post_form_signed(access_token_endpoint(api_base), Token{api_key, api_secret},
                       Token{request_token.oauth_token, request_token.oauth_token_secret},
                       {{"oauth_verifier", std::string(trim_white_space(pin))}}));
  if (!fields) return Unexpected(std::move(fields).error());
  auto token = non_empty_field(*fields, "oauth_token");
  if (!token) {
    return Unexpected<CliError>(
        ApiError::message("oauth_token missing from access token response"));
  }
  auto secret = non_empty_field(*fields, "oauth_token_secret");
  if (!secret) {
    return Unexpected<CliError>(
        ApiError::message("oauth_token_secret missing from access token response"));
  }
  return AccessToken{std::move(*token), std::move(*secret),
                     non_empty_field(*fields, "screen_name")};
}

}  // namespace vell
