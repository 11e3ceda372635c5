// The command runner: runs the chosen command path through its row of the
// command index.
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

// The settings file is read at most once. In order, by what the path's row
// needs (commands/command_context.h):
// - nothing: the argument minimum, then the body;
// - the settings: the argument minimum (MissingArgument before the file is
//   touched), loading the settings, the body;
// - the backend (every remote path, and a path the index lacks): loading the
//   settings (a failure is returned at once, whatever the path); the active
//   account, which must be named exactly ("No active credentials found in
//   profile" before any other check, unless the row runs without an account
//   and the settings name none); the unsupported-path answer for a path
//   without a body; the argument minimum; the backend, built from the
//   account (or `kept_backend` when given: tests and benchmarks keep one
//   between runs); the body.
// Returns the body's status (0, or 1 for a negative yes/no answer), 2 after
// the unsupported-path message on standard error, or the error that stopped
// the command. After a body that ran, standard output is flushed, and a
// write to it that failed (other than to a reader that went away) is the
// error (finish_output). The printers read `clock`.
Expected<int, CliError> run_command(const std::vector<std::string>& command_path,
                                    const ParsedOptions& options,
                                    const std::vector<std::string>& args,
                                    const std::string& settings_path, const ServiceBases& bases,
                                    Console& console, const Clock& clock = system_clock(),
                                    HttpBackend* kept_backend = nullptr);

}  // namespace vell
