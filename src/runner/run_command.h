// The command runner: maps a remote command path to its body.
#pragma once

#include <string>
#include <vector>

#include "api/http_backend.h"
#include "api/service_bases.h"
#include "cli/parsed_options.h"
#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"
#include "output/clock.h"

namespace vell {

// In order: loads the settings at `settings_path` (a failure is returned at
// once, whatever the path); takes the active user name; looks the path up in
// the command index; checks the number of positional arguments
// (MissingArgument before anything is sent or written); runs the body.
// Returns the body's status (0, or 1 for a negative yes/no answer), 2 after
// the unsupported-path message on standard error, or the error that stopped
// the command. The printers read `clock`.
Expected<int, CliError> run_command(const std::vector<std::string>& command_path,
                                    const ParsedOptions& options,
                                    const std::vector<std::string>& args,
                                    const std::string& settings_path, HttpBackend& backend,
                                    const ServiceBases& bases, Console& console,
                                    const Clock& clock = system_clock());

}  // namespace vell
