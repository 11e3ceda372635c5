// `vell authorize`: the OAuth 1.0a PIN flow that adds an account, makes it
// the active one and saves the settings file.
#pragma once

#include <string>

#include "api/service_bases.h"
#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"

namespace vell {

// Prompts on console.out, reads answers from console.in. The API base and the
// developer portal's base come from `bases`. Succeeds after
// "Authorization successful."; a failure before the save leaves the settings
// file untouched.
Expected<void, CliError> authorize_account(const std::string& settings_path, bool display_uri,
                                           const ServiceBases& bases, Console& console);

}  // namespace vell
