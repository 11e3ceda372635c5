// The first step of the PIN flow: a request token for the app.
#pragma once

#include <string>
#include <string_view>

#include "commands/cli_error.h"
#include "core/expected.h"

namespace vell {

struct RequestToken {
  std::string oauth_token;         // never empty
  std::string oauth_token_secret;  // never empty
};

// A POST to the request-token endpoint under `api_base`, signed with the app's
// key and secret alone, asking for the out-of-band callback. Failures are
// CliError Api: the form POST's error text, or the missing token's name.
Expected<RequestToken, CliError> fetch_request_token(std::string_view api_base,
                                                     const std::string& api_key,
                                                     const std::string& api_secret);

}  // namespace vell
