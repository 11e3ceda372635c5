/*
 * Asks the service for a request token with one signed form POST and checks that both halves came
 * back. The pair it returns is what fetch_access_token later signs with.
 */
#include "settings/fetch_request_token.h"

#include "api/form_post.h"
#include "settings/oauth_endpoints.h"
#include "settings/token_answer.h"

namespace vell {

Expected<RequestToken, CliError> fetch_request_token(std::string_view api_base,
                                                     const std::string& api_key,
                                                     const std::string& api_secret) {
  // No token exists yet, hence the nullopt; "oob" is OAuth 1.0a's value for a flow without a
  // redirect, where the user carries the PIN over by hand.
  auto fields = read_token_answer(post_form_signed(request_token_endpoint(api_base),
                                                   Token{api_key, api_secret}, std::nullopt,
                                                   {{"oauth_callback", "oob"}}));
  if (!fields) return Unexpected(std::move(fields).error());
  auto token = non_empty_field(*fields, "oauth_token");
  // Checked first, so an answer lacking both fields is reported as missing oauth_token.
  if (!token) {
    return Unexpected<CliError>(
        ApiError::message("oauth_token missing from request token response"));
  }
  auto secret = non_empty_field(*fields, "oauth_token_secret");
  if (!secret) {
    return Unexpected<CliError>(
        ApiError::message("oauth_token_secret missing from request token response"));
  }
  return RequestToken{std::move(*token), std::move(*secret)};
}

}  // namespace vell
