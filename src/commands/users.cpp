// The user commands: looking users up (`users`, `whois`, `whoami`,
// `muted`), changing relationships (`follow`, `unfollow`, `block`, `mute`,
// `delete block`, `delete mute`, `report_spam`) and the yes/no check
// `does_follow`. Typed users are checked before the first request; a look-up
// that finds no user ends the command with the service's message, or with
// "Could not find user" when the answer holds no user with an id. The
// follow-graph listings live in follow_graphs.cpp, which exports rows of its
// own (follow_graph_commands()); the runner joins the rows of every command
// file into the index (runner/command_index.cpp).
#include <algorithm>
#include <vector>

#include "api/api_response.h"
#include "api/app_only_listings.h"
#include "api/bearer_requests.h"
#include "api/current_user.h"
#include "api/http_backend.h"
#include "api/request_fields.h"
#include "api/url.h"
#include "api/user_lookup.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/option_values.h"
#include "core/counts.h"
#include "output/terminal_text.h"
#include "output/text_layouts.h"
#include "output/user_printers.h"
#include "records/field_readers.h"
#include "records/names.h"
#include "records/normalize.h"

namespace vell {
namespace {

std::string joined_with_commas(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += ',';
    joined += text;
  }
  return joined;
}

// The users of an answer, printed as the listing options say. An answer
// that holds errors and no users is the error of the service's messages.
Expected<int, CliError> print_answer_users(CommandContext& context,
                                           Expected<Json, ApiError> answer) {
  answer = checked_answer(std::move(answer));
  if (!answer) return Unexpected(std::move(answer).error());
  print_users(normalize_users(*answer), read_print_format(context.options),
              read_listing_order(context.options), context.console.out, context.clock);
  return 0;
}

// ---- Looking users up.

// `users USER...`: one app-only read of all of them ("/2/users" by ids under
// `id`, else "/2/users/by" by screen names), no retry.
Expected<int, CliError> users(CommandContext& context) {
  const bool ids_given = context.options.flag(kId);
  if (auto checked = check_typed_users(context.args, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  Params params = {{ids_given ? "ids" : "usernames",
                    joined_with_commas(strip_at_unless_ids(context.args, ids_given))}};
  for (auto& pair : user_lookup_fields()) params.push_back(std::move(pair));
  return print_answer_users(
      context, get_bearer(context.backend(), ids_given ? "/2/users" : "/2/users/by", params));
}

// `whois USER`: the detail view of one user (fetch_user, app-only). A user
// record without fields is no user: "Could not find user", as for an answer
// without one.
Expected<int, CliError> whois(CommandContext& context) {
  const bool ids_given = context.options.flag(kId);
  const std::string& user = context.args.front();
  if (auto checked = check_typed_users({&user, 1}, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  auto found = fetch_user(context.backend(), get_bearer, user, ids_given);
  if (!found) return Unexpected(lookup_failure(std::move(found).error()));
  if (!has_fields(*found)) {
    return Unexpected(lookup_failure(NotFound{NotFound::Kind::User, user}));
  }
  print_user(*found, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// `whoami`: the detail view of the authenticated user; without an active
// account, a hint on standard error and no request. An answer that holds no
// user (an empty body) is an error, never a blank user.
Expected<int, CliError> whoami(CommandContext& context) {
  if (!context.settings.configuration.default_profile) {
    (void)context.console.err.write(
        "You haven't authorized an account, run `vell authorize` to get started.\n");
    return 0;
  }
  auto found = fetch_current_user(context.backend());
  if (!found) return Unexpected(std::move(found).error());
  if (!has_fields(*found)) {
    return Unexpected<CliError>(ApiError::message("Could not find the authenticated user"));
  }
  print_user(*found, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// `muted`: the authenticated user's muted accounts, one signed read; any
// arguments are ignored.
Expected<int, CliError> muted(CommandContext& context) {
  auto me = own_user_id(context.backend());
  if (!me) return Unexpected(std::move(me).error());
  return print_answer_users(context,
                            context.backend().get("/2/users/" + path_segment(*me) + "/muting",
                                                  {{"user.fields", kUserFields}}));
}

// ---- Changing relationships: every typed user checked, the own id read,
// then per user its id and one signed request, in argument order. The first
// failure ends the command with nothing printed; the changes made before it
// stay made. A 2xx answer that reports only errors (a user the service does
// not know) is such a failure: the change did not happen.

enum class Send {
  PostTarget,    // POST "/2/users/{me}/{collection}" with {"target_user_id": id}
  DeleteTarget,  // DELETE "/2/users/{me}/{collection}/{id}"
};

struct Change {
  Send send;
  const char* collection;
  const char* done;  // the confirmation's verb phrase
  const char* noun;
  const char* plural;
};

// The screen name that each answer gives (its top-level screen_name, else
// username), else the name as typed without its '@'s, in argument order.
Expected<std::vector<std::string>, CliError> change_each(CommandContext& context,
                                                         const Change& change) {
  HttpBackend& backend = context.backend();
  const bool ids_given = context.options.flag(kId);
  if (auto checked = check_typed_users(context.args, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  const std::vector<std::string> names = strip_at_unless_ids(context.args, ids_given);
  auto me = own_user_id(backend);
  if (!me) return Unexpected(std::move(me).error());
  const std::string collection_path = "/2/users/" + path_segment(*me) + "/" + change.collection;

  std::vector<std::string> answered;
  for (const std::string& name : names) {
    auto id = nonempty_user_id(backend, name, ids_given);
    if (!id) return Unexpected(std::move(id).error());
    auto answer =
        checked_answer(change.send == Send::PostTarget
                           ? backend.post_json(collection_path, Json{{"target_user_id", *id}})
                           : backend.del(collection_path + "/" + path_segment(*id), {}));
    if (!answer) return Unexpected(std::move(answer).error());
    answered.push_back(screen_name_or(*answer, name));
  }
  return answered;
}

Expected<int, CliError> change_and_confirm(CommandContext& context, const Change& change) {
  auto answered = change_each(context, change);
  if (!answered) return Unexpected(std::move(answered).error());
  (void)context.console.out.write("@" + context.shown_active_user() + " " + change.done + " " +
                                  pluralize(answered->size(), change.noun, change.plural) + ".\n");
  return 0;
}

constexpr Change kFollow{Send::PostTarget, "following", "is now following", "more user",
                         "more users"};
constexpr Change kUnfollow{Send::DeleteTarget, "following", "is no longer following", "user",
                           "users"};
constexpr Change kBlock{Send::PostTarget, "blocking", "blocked", "user", "users"};
constexpr Change kUnblock{Send::DeleteTarget, "blocking", "unblocked", "user", "users"};
constexpr Change kMute{Send::PostTarget, "muting", "muted", "user", "users"};
constexpr Change kUnmute{Send::DeleteTarget, "muting", "unmuted", "user", "users"};

Expected<int, CliError> follow(CommandContext& context) {
  return change_and_confirm(context, kFollow);
}

Expected<int, CliError> unfollow(CommandContext& context) {
  return change_and_confirm(context, kUnfollow);
}

// `block USER...`: the confirmation, a blank line and how to undo it, naming
// each user as the answers do, all on that one line.
Expected<int, CliError> block(CommandContext& context) {
  auto answered = change_each(context, kBlock);
  if (!answered) return Unexpected(std::move(answered).error());
  OutputStream& out = context.console.out;
  (void)out.write("@" + context.shown_active_user() + " blocked " +
                  pluralize(answered->size(), "user") + ".\n");
  (void)out.write("\n");
  (void)out.write("Run `vell delete block " + one_line_text(join_words(at_names(*answered))) +
                  "` to unblock.\n");
  return 0;
}

Expected<int, CliError> delete_block(CommandContext& context) {
  return change_and_confirm(context, kUnblock);
}

Expected<int, CliError> mute(CommandContext& context) { return change_and_confirm(context, kMute); }

Expected<int, CliError> delete_mute(CommandContext& context) {
  return change_and_confirm(context, kUnmute);
}

// `report_spam USER...`: one signed POST per user naming it in the query
// ("user_id" under `id`, else "screen_name"); no look-up, no own id. An
// answer that reports only errors ends the command as the others do.
Expected<int, CliError> report_spam(CommandContext& context) {
  const bool ids_given = context.options.flag(kId);
  if (auto checked = check_typed_users(context.args, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  for (const std::string& name : strip_at_unless_ids(context.args, ids_given)) {
    Params params = {{ids_given ? "user_id" : "screen_name", name}};
    auto done =
        checked_answer(context.backend().post("/1.1/users/report_spam.json", std::move(params)));
    if (!done) return Unexpected(std::move(done).error());
  }
  (void)context.console.out.write("@" + context.shown_active_user() + " reported " +
                                  pluralize(context.args.size(), "user") + ".\n");
  return 0;
}

// ---- `does_follow USER [USER]`: whether the first user follows the second,
// else the active user. Yes on standard output (status 0); no on standard
// error (status 1).
Expected<int, CliError> does_follow(CommandContext& context) {
  HttpBackend& backend = context.backend();
  const bool ids_given = context.options.flag(kId);
  const bool second_typed = context.args.size() >= 2;
  const std::string first = strip_at_unless_id(context.args[0], ids_given);
  const std::string second =
      second_typed ? strip_at_unless_id(context.args[1], ids_given) : context.active_user;
  const bool second_is_id = second_typed && ids_given;
  if (auto checked = check_typed_users({&first, 1}, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  if (auto checked = check_typed_users({&second, 1}, second_is_id); !checked) {
    return Unexpected(std::move(checked).error());
  }

  auto first_id = nonempty_user_id(backend, first, ids_given);
  if (!first_id) return Unexpected(std::move(first_id).error());
  auto second_id = nonempty_user_id(backend, second, second_is_id);
  if (!second_id) return Unexpected(std::move(second_id).error());
  bool follows = false;
  auto read = for_each_follow_graph_page(
      backend, *first_id, "following", [&](std::vector<std::string>& ids) {
        follows = follows || std::find(ids.begin(), ids.end(), *second_id) != ids.end();
      });
  if (!read) return Unexpected(std::move(read).error());

  // The names as typed, each shown as one escaped line.
  const std::string pair = "@" + terminal_line(strip_at(first)) +
                           (follows ? " follows @" : " does not follow @") +
                           terminal_line(strip_at(second)) + ".\n";
  if (follows) {
    (void)context.console.out.write("Yes, " + pair);
    return 0;
  }
  (void)context.console.err.write("No, " + pair);
  return 1;
}

constexpr CommandRow kRows[] = {
    {.word = "users", .minimum = 1, .body = users},
    {.word = "whois", .minimum = 1, .body = whois},
    {.word = "whoami", .minimum = 0, .body = whoami, .flags = kRunsWithoutAccount},
    {.word = "muted", .minimum = 0, .body = muted},
    {.word = "follow", .minimum = 1, .body = follow},
    {.word = "unfollow", .minimum = 1, .body = unfollow},
    {.word = "block", .minimum = 1, .body = block},
    {.word = "mute", .minimum = 1, .body = mute},
    {.word = "report_spam", .minimum = 1, .body = report_spam},
    {.word = "does_follow", .minimum = 1, .body = does_follow},
    {.group = "delete", .word = "block", .minimum = 1, .body = delete_block},
    {.group = "delete", .word = "mute", .minimum = 1, .body = delete_mute},
};

}  // namespace

std::span<const CommandRow> user_commands() { return kRows; }

}  // namespace vell
