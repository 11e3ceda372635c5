// Writing posts: `update [MESSAGE...]` and `reply TWEET_ID [MESSAGE...]`,
// each with an optional attached file (`file`).
#pragma once

#include "commands/command_context.h"

namespace vell {

// Posts the words joined with blanks; confirms with "Tweet posted by @{}.".
Expected<int, CliError> update_command(CommandContext& context);

// Reads the post answered (app-only, one attempt), addresses its author (and
// with `all` everyone it mentions) except the active user, and posts the
// reply; confirms with "Reply posted by @{} to {}.".
Expected<int, CliError> reply_command(CommandContext& context);

}  // namespace vell
