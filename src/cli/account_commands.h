// The local account commands: `accounts`, `set active`, `delete account`.
#pragma once

#include <string>
#include <vector>

#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"

namespace vell {

// Each command reads the settings file at `settings_path` anew; the two that change accounts take
// the name first and an optional key second in `args`, and save the file afterwards.
Expected<void, CliError> list_accounts(const std::string& settings_path, OutputStream& out);
Expected<void, CliError> set_active_account(const std::vector<std::string>& args,
                                            const std::string& settings_path, OutputStream& out);
Expected<void, CliError> delete_account(const std::vector<std::string>& args,
                                        const std::string& settings_path, OutputStream& out);

}  // namespace vell
