#include "commands/status_command.h"

#include "api/bearer_requests.h"
#include "api/request_fields.h"
#include "commands/option_values.h"
#include "commands/single_post.h"
#include "commands/tweet_ids.h"
#include "output/post_printers.h"

namespace vell {

Expected<int, CliError> status_command(CommandContext& context) {
  const std::string& id = context.args.front();
  if (auto checked = check_tweet_ids({id}); !checked) return Unexpected(std::move(checked).error());
  auto answer = checked_post_answer(get_bearer(context.backend, tweet_path(id), standard_fields()));
  if (!answer) return Unexpected(std::move(answer).error());
  print_status(source_post(*answer), read_print_format(context.options), context.console.out,
               context.clock);
  return 0;
}

}  // namespace vell
