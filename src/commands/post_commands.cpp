/*
 * Writes new posts and replies in the same steps: build the JSON body, attach the optional file,
 * send, confirm. A reply first fetches the answered post to learn whom to address. Each step's
 * error ends the command at once, so a failed upload means no post, and the confirmation appears
 * only after sending succeeded.
 */
#include "commands/post_commands.h"

#include <algorithm>
#include <span>

#include "api/bearer_requests.h"
#include "api/request_fields.h"
#include "commands/option_values.h"
#include "commands/post_body.h"
#include "commands/reply_mentions.h"
#include "commands/single_post.h"
#include "commands/tweet_ids.h"
#include "core/utf8.h"
#include "records/field_readers.h"
#include "records/json_access.h"

namespace vell {
namespace {

// The names a reply addresses: the author first; with `all` also everyone
// the post mentions, then in byte order without repeats.
std::vector<std::string> addressed_names(const TweetRecord& post, bool all) {
  std::vector<std::string> names;
  const Json* user = member(post, "user");
  const std::string* author = user == nullptr ? nullptr : string_member(*user, "screen_name");
  names.push_back(author == nullptr ? std::string() : *author);
  if (all) {
    for (std::string& name : extract_mentions(tweet_text(post, false))) {
      names.push_back(std::move(name));
    }
    // unique drops only neighbouring repeats, so the sort must come first. It also takes the
    // author out of first place: author "zed" mentioning "@amy" gives amy, zed. Names are compared
    // byte by byte, so "Bob" and "bob" both stay.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
  }
  return names;
}

}  // namespace

Expected<int, CliError> update_command(CommandContext& context) {
  const std::optional<std::string> file = context.options.text(kFile);
  // A file alone is enough for a post; its text is then empty.
  if (!file && context.args.empty()) {
    return Unexpected<CliError>(MissingArgument{"update", 1});
  }
  Json body = {{"text", join_words(context.args)}};
  // attach_media writes into `body`, so it has to run before the body is moved into send_post.
  if (auto attached = attach_media(context.backend, body, file); !attached) {
    return Unexpected(std::move(attached).error());
  }
  auto new_id = send_post(context.backend, std::move(body));
  if (!new_id) return Unexpected(std::move(new_id).error());
  confirm_post(context.console.out, "Tweet posted by @" + context.active_user + ".\n", *new_id);
  return 0;
}

Expected<int, CliError> reply_command(CommandContext& context) {
  const std::string& id = context.args.front();
  // Checked before the id becomes part of the request path; a rejected id ends the command without
  // a request.
  if (auto checked = check_tweet_ids({id}); !checked) return Unexpected(std::move(checked).error());
  auto answer = checked_post_answer(get_bearer(context.backend, tweet_path(id), standard_fields()));
  if (!answer) return Unexpected(std::move(answer).error());
  const TweetRecord post = source_post(*answer);

  // The active user is removed last, whether author or mentioned. Replying to one's own post
  // without `all` therefore leaves no names and an empty prefix.
  const std::vector<std::string> names = remove_name_ignoring_case(
      addressed_names(post, context.options.flag(kAll)), context.active_user);
  const std::string prefix = join_words(mention_names(names));
  // Skips the id in first place; with no further words the message is empty.
  const std::string message = join_words(std::span(context.args).subspan(1));
  // Trimming removes the joining blank when one side is empty: "@bob" with no message gives
  // "@bob", and no names with "hi" gives "hi".
  const std::string text(trim_white_space(prefix + " " + message));

  Json body = {{"text", text}, {"reply", {{"in_reply_to_tweet_id", id}}}};
  if (auto attached = attach_media(context.backend, body, context.options.text(kFile)); !attached) {
    return Unexpected(std::move(attached).error());
  }
  auto new_id = send_post(context.backend, std::move(body));
  if (!new_id) return Unexpected(std::move(new_id).error());
  confirm_post(context.console.out,
               "Reply posted by @" + context.active_user + " to " + prefix + ".\n", *new_id);
  return 0;
}

}  // namespace vell
