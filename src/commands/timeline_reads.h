// The sources of posts that the timelines read: a user's posts or the home
// timeline, the mentions, the likes, the reposts and others' reposts of our
// posts. The timeline commands print what they read; the searches filter it
// first. Both go through read_timeline, so each source is read one way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/cli_error.h"
#include "commands/command_context.h"
#include "core/expected.h"
#include "records/normalize.h"

namespace vell {

enum class TimelineSource {
  Posts,        // USER's posts (app-only), else the home timeline (signed)
  Mentions,     // the posts that mention the authenticated user (signed)
  Likes,        // the posts USER, else the active user, liked (signed)
  Reposts,      // the reposts among the posts of USER, else of the authenticated user (app-only)
  RepostsOfMe,  // the authenticated user's posts that others reposted (signed)
};

// Up to `limit` posts of the source, in the service's order, read page by
// page with timeline_query of the command's page options. USER is looked up
// first (nonempty_user_id, under the command's `id` flag); Mentions and
// RepostsOfMe do not read it. The authenticated user's id comes from
// own_user_id, so an unknown one ends the read before any page is asked for.
// For Reposts the limit counts the posts read, before the reposts are picked
// out of them.
Expected<std::vector<TweetRecord>, CliError> read_timeline(CommandContext& context,
                                                           TimelineSource source,
                                                           const std::optional<std::string>& user,
                                                           std::uint64_t limit);

}  // namespace vell
