// The post commands: writing posts (`update`, `reply`), reading one
// (`status`, `reach`, `open`), and acting on posts by id (`favorite`,
// `retweet`, `delete status`, `delete favorite`).
#include <algorithm>
#include <optional>
#include <set>
#include <span>

#include "api/api_response.h"
#include "api/app_only_listings.h"
#include "api/bearer_requests.h"
#include "api/http_backend.h"
#include "api/request_fields.h"
#include "api/url.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/option_values.h"
#include "commands/post_requests.h"
#include "core/ascii.h"
#include "core/compact_id_set.h"
#include "core/counts.h"
#include "core/utf8.h"
#include "output/post_printers.h"
#include "output/terminal_text.h"
#include "output/text_layouts.h"
#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/names.h"
#include "records/normalize.h"
#include "records/record_ids.h"

namespace vell {
namespace {

// ---- The names a reply is addressed to.

bool is_name_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '@';
}

// Every byte of a character beyond ASCII is above 0x7F, so trimming bytes
// trims whole characters.
std::string_view trim_to_name(std::string_view word) {
  while (!word.empty() && !is_name_byte(word.front())) word.remove_prefix(1);
  while (!word.empty() && !is_name_byte(word.back())) word.remove_suffix(1);
  return word;
}

// The names mentioned in a text: each white-space separated word, trimmed
// at both ends of everything but ASCII letters, digits, '_' and '@', that
// starts with '@' and is longer than it, without that first '@' ("@@bob,"
// gives "@bob"). In text order, repeats kept.
std::vector<std::string> extract_mentions(std::string_view text) {
  std::vector<std::string> names;
  for (const std::string& word : split_white_space(text)) {
    const std::string_view trimmed = trim_to_name(word);
    if (trimmed.size() > 1 && trimmed.front() == '@') names.emplace_back(trimmed.substr(1));
  }
  return names;
}

// `names` without the entries equal to `name` ignoring ASCII case.
std::vector<std::string> remove_name_ignoring_case(std::vector<std::string> names,
                                                   std::string_view name) {
  std::erase_if(names,
                [&](const std::string& entry) { return equals_ignoring_ascii_case(entry, name); });
  return names;
}

// Each name as "@" followed by the name without its leading '@' characters.
std::vector<std::string> mention_names(const std::vector<std::string>& names) {
  std::vector<std::string> mentions;
  mentions.reserve(names.size());
  for (const std::string& name : names) {
    std::string mention(1, '@');
    mention += strip_at(name);
    mentions.push_back(std::move(mention));
  }
  return mentions;
}

// The error of a post whose answer names no author to act on.
InputError author_not_found(std::string_view id) {
  return InputError{"Could not find the author of tweet " + std::string(id)};
}

// The screen name of the post's author; empty when the answer gives none.
std::string author_name(const TweetRecord& post) {
  const Json* user = member(post, "user");
  const std::string* name = user == nullptr ? nullptr : string_member(*user, "screen_name");
  return name == nullptr ? std::string() : *name;
}

// The names a reply addresses: the author first; with `all` also everyone
// the post mentions, then in byte order without repeats.
std::vector<std::string> addressed_names(const TweetRecord& post, std::string author, bool all) {
  std::vector<std::string> names;
  names.push_back(std::move(author));
  if (all) {
    for (std::string& name : extract_mentions(tweet_text(post, false))) {
      names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
  }
  return names;
}

// ---- Writing posts, each with an optional attached file (`file`).

// `update [MESSAGE...]`: posts the words joined with blanks; confirms with
// "Tweet posted by @{}.".
Expected<int, CliError> update(CommandContext& context) {
  const std::optional<std::string> file = context.options.text(kFile);
  if (!file && context.args.empty()) {
    return Unexpected<CliError>(MissingArgument{"update", 1});
  }
  Json body = {{"text", join_words(context.args)}};
  if (auto attached = attach_media(context.backend(), body, file); !attached) {
    return Unexpected(std::move(attached).error());
  }
  auto new_id = send_post(context.backend(), std::move(body));
  if (!new_id) return Unexpected(std::move(new_id).error());
  confirm_post(context.console.out, "Tweet posted by @" + context.shown_active_user() + ".\n",
               *new_id);
  return 0;
}

// `reply TWEET_ID [MESSAGE...]`: reads the post answered (app-only, one
// attempt), addresses its author (and with `all` everyone it mentions) except
// the active user, and posts the reply; confirms with "Reply posted by @{} to
// {}.". A post whose answer names no author gets no reply: there is nobody
// to address it to.
Expected<int, CliError> reply(CommandContext& context) {
  const std::string& id = context.args.front();
  if (auto checked = check_tweet_ids({id}); !checked) return Unexpected(std::move(checked).error());
  auto answer = checked_answer(get_bearer(context.backend(), tweet_path(id), standard_fields()));
  if (!answer) return Unexpected(std::move(answer).error());
  const TweetRecord post = source_post(*answer);
  std::string author = author_name(post);
  if (strip_at(author).empty()) {
    return Unexpected<CliError>(author_not_found(id));
  }

  const std::vector<std::string> names = remove_name_ignoring_case(
      addressed_names(post, std::move(author), context.options.flag(kAll)), context.active_user);
  const std::string prefix = join_words(mention_names(names));
  const std::string message = join_words(std::span(context.args).subspan(1));
  const std::string text(trim_white_space(prefix + " " + message));

  Json body = {{"text", text}, {"reply", {{"in_reply_to_tweet_id", id}}}};
  if (auto attached = attach_media(context.backend(), body, context.options.text(kFile));
      !attached) {
    return Unexpected(std::move(attached).error());
  }
  auto new_id = send_post(context.backend(), std::move(body));
  if (!new_id) return Unexpected(std::move(new_id).error());
  // The names come from someone else's post: shown on the one line, never
  // acted on by the terminal.
  confirm_post(
      context.console.out,
      "Reply posted by @" + context.shown_active_user() + " to " + one_line_text(prefix) + ".\n",
      *new_id);
  return 0;
}

// ---- Reading one post.

// `status TWEET_ID`: one app-only read of the post (no retry), printed with
// print_status. An answer that holds no post (an empty body) is an error,
// never a blank post.
Expected<int, CliError> status(CommandContext& context) {
  const std::string& id = context.args.front();
  if (auto checked = check_tweet_ids({id}); !checked) return Unexpected(std::move(checked).error());
  auto answer = checked_answer(get_bearer(context.backend(), tweet_path(id), standard_fields()));
  if (!answer) return Unexpected(std::move(answer).error());
  const std::optional<TweetRecord> post = shown_record(normalize_statuses(*answer), *answer);
  if (!post) return Unexpected<CliError>(ApiError::message("Could not find the tweet"));
  print_status(*post, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// The standard fields, then the author expansion and the user fields once
// more: the service reads the last of a repeated key.
Params reach_post_query() {
  Params params = standard_fields();
  params.emplace_back("expansions", "author_id");
  params.emplace_back("user.fields", kUserFields);
  return params;
}

std::string author_id(const TweetRecord& post) {
  const Json* user = member(post, "user");
  std::optional<std::string> given = user == nullptr ? std::nullopt : object_id(*user);
  return author_id_or(std::move(given), post).value_or(std::string());
}

// `reach TWEET_ID`: how many distinct accounts follow the post's author or
// any of its first 100 reposters, the author left out. Reads the post
// (signed, one attempt), its reposters (app-only, one page), then the
// followers of each account in ascending id order; prints the count grouped
// with commas.
Expected<int, CliError> reach(CommandContext& context) {
  HttpBackend& backend = context.backend();
  const std::string& id = context.args.front();
  if (auto checked = check_tweet_ids({id}); !checked) return Unexpected(std::move(checked).error());
  auto answer = checked_answer(backend.get(tweet_path(id), reach_post_query()));
  if (!answer) return Unexpected(std::move(answer).error());
  const std::string author = author_id(source_post(*answer));
  if (author.empty()) {
    return Unexpected<CliError>(author_not_found(id));
  }

  auto reposters = get_bearer(backend, tweet_path(id) + "/retweeted_by", {{"max_results", "100"}});
  if (!reposters) return Unexpected(std::move(reposters).error());
  std::set<std::string> accounts;
  for (std::string& account : response_ids(*reposters)) {
    if (!account.empty()) accounts.insert(std::move(account));
  }
  accounts.insert(author);

  CompactIdSet followers;
  for (const std::string& account : accounts) {
    auto ids = follow_graph_ids(backend, account, "followers");
    if (!ids) return Unexpected(std::move(ids).error());
    for (const std::string& follower : *ids) followers.insert(follower);
  }
  followers.erase(author);
  (void)context.console.out.write(
      number_with_delimiter(static_cast<std::int64_t>(followers.size())) + "\n");
  return 0;
}

// `open USER`: prints the web address of a profile or a post; no request is
// made and no browser is started. With `status` the post's page
// ("/i/web/status/{id}"), else with `id` the user's page by id
// ("/i/user/{id}"), else "/{name}" without leading '@'s; all on the web base.
Expected<int, CliError> open_web_page(CommandContext& context) {
  const std::string& argument = context.args.front();
  std::string url = context.bases.web;
  if (context.options.flag(kStatus)) {
    url += "/i/web/status/" + argument;
  } else if (context.options.flag(kId)) {
    url += "/i/user/" + argument;
  } else {
    url += '/';
    url += strip_at(argument);
  }
  (void)context.console.out.write(terminal_line(url) + "\n");
  return 0;
}

// ---- Acting on posts by id: ids are trimmed; one request per id in
// argument order; the first failure ends the command, and the actions done
// before it stay done.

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
  auto own = own_user_id(context.backend());
  if (!own) return Unexpected(std::move(own).error());
  const std::string path = "/2/users/" + path_segment(*own) + "/" + std::string(collection);
  for (const std::string& id : *ids) {
    auto done = checked_answer(context.backend().post_json(path, Json{{"tweet_id", id}}));
    if (!done) return Unexpected(std::move(done).error());
  }
  (void)context.console.out.write("@" + context.shown_active_user() + " " + std::string(verb) +
                                  " " + pluralize(ids->size(), "tweet") + ".\n");
  return 0;
}

Expected<int, CliError> delete_each(CommandContext& context, const std::vector<std::string>& ids,
                                    const std::string& path_head) {
  for (const std::string& id : ids) {
    auto done = checked_answer(context.backend().del(path_head + path_segment(id), {}));
    if (!done) return Unexpected(std::move(done).error());
  }
  return 0;
}

// Likes each post; "@{} favorited {n} tweet(s).".
Expected<int, CliError> favorite(CommandContext& context) {
  return act_on_each(context, "likes", "favorited");
}

// Reposts each post; "@{} retweeted {n} tweet(s).".
Expected<int, CliError> retweet(CommandContext& context) {
  return act_on_each(context, "retweets", "retweeted");
}

// Deletes each post; prints nothing.
Expected<int, CliError> delete_status(CommandContext& context) {
  auto ids = trimmed_ids(context);
  if (!ids) return Unexpected(std::move(ids).error());
  return delete_each(context, *ids, "/2/tweets/");
}

// Removes the like of each post; prints nothing.
Expected<int, CliError> delete_favorite(CommandContext& context) {
  auto ids = trimmed_ids(context);
  if (!ids) return Unexpected(std::move(ids).error());
  auto own = own_user_id(context.backend());
  if (!own) return Unexpected(std::move(own).error());
  return delete_each(context, *ids, "/2/users/" + path_segment(*own) + "/likes/");
}

constexpr CommandRow kRows[] = {
    {.word = "update", .minimum = 1, .body = update, .flags = kFileWaivesMinimum},
    {.word = "reply", .minimum = 1, .body = reply},
    {.word = "status", .minimum = 1, .body = status},
    {.word = "reach", .minimum = 1, .body = reach},
    {.word = "open", .minimum = 1, .body = open_web_page},
    {.word = "favorite", .minimum = 1, .body = favorite},
    {.word = "retweet", .minimum = 1, .body = retweet},
    {.group = "delete", .word = "status", .minimum = 1, .body = delete_status},
    {.group = "delete", .word = "favorite", .minimum = 1, .body = delete_favorite},
};

}  // namespace

std::span<const CommandRow> post_commands() { return kRows; }

}  // namespace vell
