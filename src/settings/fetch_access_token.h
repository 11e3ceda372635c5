// The last step of the PIN flow: the PIN exchanged for the account's token.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/cli_error.h"
#include "core/expected.h"
#include "settings/fetch_request_token.h"

namespace vell {

struct AccessToken {
  std::string oauth_token;                 // never empty
  std::string oauth_token_secret;          // never empty
  std::optional<std::string> screen_name;  // none when absent or empty
};

// A POST to the access-token endpoint under `api_base`, signed with the app's
// pair and the request token, carrying the PIN (trimmed of white space) as
// the verifier. Failures as for fetch_request_token.
Expected<AccessToken, CliError> fetch_access_token(std::string_view api_base,
                                                   const std::string& api_key,
                                                   const std::string& api_secret,
                                                   const RequestToken& request_token,
                                                   std::string_view pin);

}  // namespace vell
