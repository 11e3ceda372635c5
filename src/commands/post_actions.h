// Acting on posts by id: liking, reposting, deleting posts and likes. Ids
// are trimmed; one request per id in argument order; the first failure ends
// the command, and the actions done before it stay done.
#pragma once

#include "commands/command_context.h"

namespace vell {

// Likes each post; "@{} favorited {n} tweet(s).".
Expected<int, CliError> favorite_command(CommandContext& context);
// Reposts each post; "@{} retweeted {n} tweet(s).".
Expected<int, CliError> retweet_command(CommandContext& context);
// Deletes each post; prints nothing.
Expected<int, CliError> delete_status_command(CommandContext& context);
// Removes the like of each post; prints nothing.
Expected<int, CliError> delete_favorite_command(CommandContext& context);

}  // namespace vell
