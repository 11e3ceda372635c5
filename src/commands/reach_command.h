// `reach TWEET_ID`: how many distinct accounts follow the post's author or
// any of its first 100 reposters, the author left out.
#pragma once

#include "commands/command_context.h"

namespace vell {

// Reads the post (signed, one attempt), its reposters (app-only, one page),
// then the followers of each account in ascending id order; prints the
// count grouped with commas.
Expected<int, CliError> reach_command(CommandContext& context);

}  // namespace vell
