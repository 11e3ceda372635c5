// `status TWEET_ID`: one post in detail.
#pragma once

#include "commands/command_context.h"

namespace vell {

// One app-only read of the post (no retry), printed with print_status.
Expected<int, CliError> status_command(CommandContext& context);

}  // namespace vell
