// The requests of the OAuth 1.0a PIN flow that adds an account: the fixed
// addresses of the flow, the request token, the PIN exchanged for the
// account's access token, and the check of which account that token belongs
// to. The two token requests are signed form POSTs on the flow's own client
// (api/form_post.h); none of them goes through the backend.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_error.h"
#include "api/oauth1_signer.h"
#include "api/service_bases.h"
#include "core/expected.h"

namespace vell {

// The developer portal's projects-and-apps page.
std::string developer_portal_page(const ServiceBases& bases);
// The page where the user signs in and authorizes the app; the request
// token is percent-encoded (only ASCII letters, digits and "-._~" stay).
std::string authorization_page(std::string_view api_base, std::string_view request_token);

using FormFields = std::map<std::string, std::string>;

// Name -> value, as the WHATWG URL Standard parses the format: pieces between
// '&' (empty ones skipped), split at the first '=' (none: an empty value),
// '+' as a blank and "%XX" as that byte (any other '%' stays), then read as
// UTF-8 with ill-formed sequences replaced by U+FFFD. A repeated name keeps
// its last value.
FormFields parse_form_data(std::string_view text);

struct RequestToken {
  std::string oauth_token;         // never empty
  std::string oauth_token_secret;  // never empty
};

// A POST to the request-token endpoint under `api_base`, signed with the app's
// key and secret alone, asking for the out-of-band callback. Failures are
// ApiError messages: the form POST's error text, or the missing token's name.
Expected<RequestToken, ApiError> fetch_request_token(std::string_view api_base,
                                                     const std::string& api_key,
                                                     const std::string& api_secret);

struct AccessToken {
  std::string oauth_token;                 // never empty
  std::string oauth_token_secret;          // never empty
  std::optional<std::string> screen_name;  // none when absent or empty
};

// A POST to the access-token endpoint under `api_base`, signed with the app's
// pair and the request token, carrying the PIN (trimmed of white space) as
// the verifier. Failures as for fetch_request_token.
Expected<AccessToken, ApiError> fetch_access_token(std::string_view api_base,
                                                   const std::string& api_key,
                                                   const std::string& api_secret,
                                                   const RequestToken& request_token,
                                                   std::string_view pin);

// A signed GET of the account check under `api_base` ("user.fields" =
// "username") with the app's pair and the new access token, on the
// authorization flow's own client. The answer's data.username when it is a
// string (an empty one too), else data.screen_name when "username" is absent
// and that is a string; none on any failure, which is never reported.
std::optional<std::string> fetch_verified_username(std::string_view api_base, const Token& consumer,
                                                   const Token& access);

}  // namespace vell
