// `vell authorize`: the OAuth 1.0a PIN flow that adds an account, makes it
// the active one and saves the settings file; its prompts, and its browser
// step.
#pragma once

#include <string>
#include <string_view>

#include "api/service_bases.h"
#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"
#include "settings/rc_data.h"

namespace vell {

// With `display_only`, writes "Open: {url}" to `out` and starts nothing.
// Otherwise runs `xdg-open` (found through PATH) with the URL as its only
// argument, no shell, the standard streams and the environment inherited,
// and waits for it; when it cannot start or does not exit with status 0,
// writes "Open: {url}" to `err`. Never fails; write failures are ignored.
// The url is shown as one escaped line (terminal_line) in both places.
void open_url(std::string_view url, bool display_only, OutputStream& out, OutputStream& err);

// Prompts on console.out, reads answers from console.in. The API base and the
// developer portal's base come from `bases`. `settings` (the file as the run
// loaded it) chooses the introduction. At the end the settings at
// `settings_path` are loaded again under their lock, and the new account is
// added to them, made active and saved. Succeeds after "Authorization
// successful."; a failure before the save leaves the settings file untouched.
Expected<void, CliError> authorize_account(const RcData& settings, const std::string& settings_path,
                                           bool display_uri, const ServiceBases& bases,
                                           Console& console);

}  // namespace vell
