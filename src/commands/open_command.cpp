/*
 * Builds one address on the web base from the first argument, which must exist, and prints it on
 * its own line.
 */
#include "commands/open_command.h"

#include "records/names.h"

namespace vell {

Expected<int, CliError> open_command(CommandContext& context) {
  const std::string& argument = context.args.front();
  std::string url = context.bases.web;
  // `status` is tested first, so it wins when `id` is set too.
  if (context.options.flag(kStatus)) {
    url += "/i/web/status/" + argument;
  } else if (context.options.flag(kId)) {
    url += "/i/user/" + argument;
  } else {
    url += '/';
    url += strip_at(argument);
  }
  (void)context.console.out.write(url + "\n");
  return 0;
}

}  // namespace vell
