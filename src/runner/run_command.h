// The command runner: maps a remote command path to its requests and output.
#pragma once

#include <string>
#include <vector>

#include "api/http_backend.h"
#include "api/service_bases.h"
#include "cli/cli_error.h"
#include "cli/parsed_options.h"
#include "core/console.h"
#include "core/expected.h"

namespace vell {

// Loads the settings at `settings_path` itself, then runs the command.
// Returns 0 after a handled command, 2 (with a note on standard error) for a
// command path it does not support, or the error that stopped the command.
Expected<int, CliError> run_command(const std::vector<std::string>& command_path,
                                    const ParsedOptions& options,
                                    const std::vector<std::string>& args,
                                    const std::string& settings_path, HttpBackend& backend,
                                    const ServiceBases& bases, Console& console);

}  // namespace vell
