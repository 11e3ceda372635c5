// The run context of a remote command: settings, active credentials, bearer
// token, the run's HTTP backend, then the command runner.
#pragma once

#include <string>
#include <vector>

#include "api/service_bases.h"
#include "cli/parsed_options.h"
#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"
#include "output/clock.h"

namespace vell {

// Returns the runner's exit status or the error that stopped the run. The
// printers read `clock`.
Expected<int, CliError> run_remote_command(const std::vector<std::string>& command_path,
                                           const ParsedOptions& options,
                                           const std::vector<std::string>& args,
                                           const std::string& settings_path,
                                           const ServiceBases& bases, Console& console,
                                           const Clock& clock = system_clock());

}  // namespace vell
