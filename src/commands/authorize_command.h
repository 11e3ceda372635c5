// `authorize`: adds an account through the OAuth PIN flow of the settings.
#pragma once

#include "commands/command_context.h"

namespace vell {

// authorize_account on the run's settings path with the `display-uri` flag.
Expected<int, CliError> authorize_command(CommandContext& context);

}  // namespace vell
