/*
 * Runs one signed request per post id, after trimming and checking the whole list. Liking,
 * reposting and removing a like also look up the user's own id, because it is part of their path;
 * deleting a post does not need it. The two deleting commands share one loop, the other two share
 * another that ends with a summary line.
 */
#include "commands/post_actions.h"

#include "api/signed_request.h"
#include "api/url.h"
#include "commands/option_values.h"
#include "commands/tweet_ids.h"
#include "commands/user_ids.h"
#include "core/counts.h"

namespace vell {
namespace {

// The check runs on the trimmed copies, and the callers go on with those same copies, not with the
// raw arguments. When it fails, the command ends before its first request.
Expected<std::vector<std::string>, CliError> trimmed_ids(const CommandContext& context) {
  std::vector<std::string> ids = trim_each(context.args);
  if (auto checked = check_tweet_ids(ids); !checked) return Unexpected(std::move(checked).error());
  return ids;
}

// POSTs {"tweet_id": id} to "/2/users/{own id}/{collection}" for each id,
// then writes "@{user} {verb} {n} tweet(s).".
Expected<int, CliError> act_on_each(CommandContext& context, std::string_view collection,
                                    std::string_view verb) {
  auto ids = trimmed_ids(context);
  if (!ids) return Unexpected(std::move(ids).error());
  auto own = own_user_id(context.backend);
  if (!own) return Unexpected(std::move(own).error());
  // The path is the same for every id, so it is built once, outside the loop.
  const std::string path = "/2/users/" + path_segment(*own) + "/" + std::string(collection);
  for (const std::string& id : *ids) {
    // Here the id travels in the JSON body, so it needs no path_segment, unlike in delete_each.
    auto done = send_signed(context.backend, "POST", path, {}, Json{{"tweet_id", id}});
    // Returning here skips the summary: if the second of three ids fails, the first stays done,
    // the third is not tried and no count is printed.
    if (!done) return Unexpected<CliError>(std::move(done).error());
  }
  (void)context.console.out.write("@" + context.active_user + " " + std::string(verb) + " " +
                                  pluralize(ids->size(), "tweet") + ".\n");
  return 0;
}

// `path_head` must end with '/', since each id is appended to it directly.
Expected<int, CliError> delete_each(CommandContext& context, const std::vector<std::string>& ids,
                                    const std::string& path_head) {
  for (const std::string& id : ids) {
    auto done = send_signed(context.backend, "DELETE", path_head + path_segment(id), {});
    if (!done) return Unexpected<CliError>(std::move(done).error());
  }
  return 0;
}

}  // namespace

Expected<int, CliError> favorite_command(CommandContext& context) {
  return act_on_each(context, "likes", "favorited");
}

Expected<int, CliError> retweet_command(CommandContext& context) {
  return act_on_each(context, "retweets", "retweeted");
}

Expected<int, CliError> delete_status_command(CommandContext& context) {
  auto ids = trimmed_ids(context);
  if (!ids) return Unexpected(std::move(ids).error());
  return delete_each(context, *ids, "/2/tweets/");
}

Expected<int, CliError> delete_favorite_command(CommandContext& context) {
  auto ids = trimmed_ids(context);
  if (!ids) return Unexpected(std::move(ids).error());
  // Looked up only after the ids pass their check, so a rejected id costs no lookup.
  auto own = own_user_id(context.backend);
  if (!own) return Unexpected(std::move(own).error());
  return delete_each(context, *ids, "/2/users/" + path_segment(*own) + "/likes/");
}

}  // namespace vell
