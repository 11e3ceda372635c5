/*
 * Runs authorize_account with the context's settings path, display-uri flag, bases and console,
 * mapping success to 0 and passing its error on.
 */
#include "commands/authorize_command.h"

#include "commands/authorize_flow.h"

namespace vell {

Expected<int, CliError> authorize_command(CommandContext& context) {
  auto done = authorize_account(context.settings_path, context.options.flag(kDisplayUri),
                                context.bases, context.console);
  if (!done) return Unexpected(std::move(done).error());
  return 0;
}

}  // namespace vell
