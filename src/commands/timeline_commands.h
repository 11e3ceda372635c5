// The timelines: a user's posts or the home timeline, mentions, likes and
// reposts. Each collects its pages up to the `number` option (20 without
// it), prints nothing until all have arrived, then prints them with
// print_tweets.
#pragma once

#include "commands/command_context.h"

namespace vell {

// `timeline [USER]`: USER's posts (app-only), or the home timeline (signed).
Expected<int, CliError> timeline_command(CommandContext& context);
// `mentions`: posts mentioning the authenticated user (signed).
Expected<int, CliError> mentions_command(CommandContext& context);
// `favorites [USER]`: the posts USER, else the active user, liked (signed).
Expected<int, CliError> favorites_command(CommandContext& context);
// `retweets [USER]`: the reposts among the last posts of USER, else of the
// authenticated user (app-only).
Expected<int, CliError> retweets_command(CommandContext& context);
// `retweets_of_me`: the authenticated user's posts that others reposted.
Expected<int, CliError> retweets_of_me_command(CommandContext& context);

}  // namespace vell
