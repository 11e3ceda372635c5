// Asking the service which account a new token belongs to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/oauth1_signer.h"

namespace vell {

// A signed GET of the account check under `api_base` ("user.fields" =
// "username") with the app's pair and the new access token, on the
// authorization flow's own client. The answer's data.username when it is a
// string (an empty one too), else data.screen_name when "username" is absent
// and that is a string; none on any failure, which is never reported.
std::optional<std::string> fetch_verified_username(std::string_view api_base, const Token& consumer,
                                                   const Token& access);

}  // namespace vell
