// What a command body is given: the chosen command's options and positional
// arguments, the run's backend, the loaded settings and the active user name,
// the standard streams and the clock that the printers read.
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
#include "settings/rc_data.h"

namespace vell {

struct CommandContext {
  const std::vector<std::string>& path;  // the command words, as matched
  const ParsedOptions& options;
  const std::vector<std::string>& args;
  HttpBackend& backend;
  const RcData& settings;          // as loaded at the start of the run; never saved
  const std::string& active_user;  // printed after "@" in confirmations
  const std::string& settings_path;
  const ServiceBases& bases;
  Console& console;
  const Clock& clock;
};

// A command body: the exit status (0, or 1 for a negative yes/no answer) or
// the error that stopped it.
using CommandBody = Expected<int, CliError> (*)(CommandContext& context);

}  // namespace vell
