#include "commands/open_command.h"

#include "api/option_reads.h"
#include "records/names.h"

namespace vell {

Expected<int, CliError> open_command(CommandContext& context) {
  const std::string& argument = context.args.front();
  std::string url = context.bases.web;
  if (flag_option(context.options, kStatus)) {
    url += "/i/web/status/" + argument;
  } else if (flag_option(context.options, kId)) {
    url += "/i/user/" + argument;
  } else {
    url += '/';
    url += strip_at(argument);
  }
  (void)context.console.out.write(url + "\n");
  return 0;
}

}  // namespace vell
