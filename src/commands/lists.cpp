// The list commands: the lists a user owns (`lists`), making and deleting a
// list (`list create`, `delete list`), its members (`list add`, `list remove`,
// `list members`, `does_contain`), its details and its posts
// (`list information`, `list timeline`). A list is typed "[owner/]list" or,
// under `id`, as its id (commands/list_ids.h); changes are confirmed with the
// list as typed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "api/api_response.h"
#include "api/app_only_listings.h"
#include "api/bearer_requests.h"
#include "api/http_backend.h"
#include "api/request_fields.h"
#include "api/timeline_params.h"
#include "api/timeline_posts.h"
#include "api/url.h"
#include "api/user_lookup.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/list_ids.h"
#include "commands/option_values.h"
#include "core/compact_id_set.h"
#include "core/counts.h"
#include "output/list_printers.h"
#include "output/post_printers.h"
#include "output/terminal_text.h"
#include "output/user_printers.h"
#include "records/names.h"
#include "records/normalize.h"

namespace vell {
namespace {

constexpr std::uint64_t kDefaultLimit = 20;

std::string list_path(std::string_view id) { return "/2/lists/" + path_segment(id); }

bool ids_given(const CommandContext& context) { return context.options.flag(kId); }

// The answer to a signed change of a list. A 2xx answer that reports errors
// and holds no data changed nothing: it is the service's error, never
// confirmed.
Expected<void, CliError> change_list(Expected<Json, ApiError> sent) {
  auto answer = checked_answer(std::move(sent));
  if (!answer) return Unexpected(std::move(answer).error());
  return {};
}

// The list of the first argument, under the command's `id` option.
Expected<std::string, CliError> first_list_id(CommandContext& context) {
  return list_id_of(context.backend(), context.args.front(), ids_given(context),
                    context.active_user);
}

// The user `does_contain` asks about: the second argument (under `id`),
// else the active user. The active user's name is always a screen name, so
// it is looked up by name even under `id`, which speaks of what was typed.
Expected<std::string, CliError> contained_user_id(CommandContext& context) {
  if (context.args.size() > 1) {
    return nonempty_user_id(context.backend(), context.args[1], ids_given(context));
  }
  return nonempty_user_id(context.backend(), context.active_user, false);
}

// `lists [USER]`: the lists USER, else the active user, owns.
Expected<int, CliError> lists(CommandContext& context) {
  auto user_id = named_or_active_user_id(context);
  if (!user_id) return Unexpected(std::move(user_id).error());
  auto owned = fetch_owned_lists(context.backend(), *user_id);
  if (!owned) return Unexpected(std::move(owned).error());
  print_lists(*owned, read_print_format(context.options), read_listing_order(context.options),
              context.console.out, context.clock);
  return 0;
}

// `list create NAME [DESCRIPTION]`: one signed POST; the answer is not read.
Expected<int, CliError> list_create(CommandContext& context) {
  const std::string& name = context.args[0];
  Json body = {
      {"description", context.args.size() > 1 ? context.args[1] : std::string()},
      {"name", name},
      {"private", context.options.flag(kPrivate)},
  };
  auto made = change_list(context.backend().post_json("/2/lists", std::move(body)));
  if (!made) return Unexpected(std::move(made).error());
  (void)context.console.out.write("@" + context.shown_active_user() + " created the list \"" +
                                  terminal_line(name) + "\".\n");
  return 0;
}

enum class Membership { Add, Remove };

// `list add LIST USER...` and `list remove LIST USER...`: every typed user
// checked, the list found, then per user its id and one signed request; the
// first failure ends it, the users done before it stay done.
Expected<int, CliError> change_members(CommandContext& context, Membership change) {
  const bool by_id = ids_given(context);
  if (auto checked = check_typed_users(std::span(context.args).subspan(1), by_id); !checked) {
    return Unexpected(std::move(checked).error());
  }
  auto list_id = first_list_id(context);
  if (!list_id) return Unexpected(std::move(list_id).error());
  const std::vector<std::string> users =
      strip_at_unless_ids({context.args.begin() + 1, context.args.end()}, by_id);
  const std::string members = list_path(*list_id) + "/members";
  for (const std::string& user : users) {
    auto user_id = nonempty_user_id(context.backend(), user, by_id);
    if (!user_id) return Unexpected(std::move(user_id).error());
    auto done =
        change == Membership::Add
            ? change_list(context.backend().post_json(members, Json{{"user_id", *user_id}}))
            : change_list(context.backend().del(members + "/" + path_segment(*user_id), {}));
    if (!done) return Unexpected(std::move(done).error());
  }
  const std::string counted = pluralize(users.size(), "member");
  const std::string& list = context.args[0];
  (void)context.console.out.write("@" + context.shown_active_user() +
                                  (change == Membership::Add
                                       ? " added " + counted + " to the list \""
                                       : " removed " + counted + " from the list \"") +
                                  terminal_line(list) + "\".\n");
  return 0;
}

Expected<int, CliError> list_add(CommandContext& context) {
  return change_members(context, Membership::Add);
}

Expected<int, CliError> list_remove(CommandContext& context) {
  return change_members(context, Membership::Remove);
}

// `list information [USER/]LIST`: one app-only read of the list. An answer
// that reports errors and holds no list (an unknown id) is the service's
// error, and one that holds no list at all (an empty body) is an error too:
// neither is printed as a list.
Expected<int, CliError> list_information(CommandContext& context) {
  auto list_id = first_list_id(context);
  if (!list_id) return Unexpected(std::move(list_id).error());
  auto answer = checked_answer(get_bearer(
      context.backend(), list_path(*list_id),
      {{"list.fields", kListFields}, {"expansions", "owner_id"}, {"user.fields", kUserFields}}));
  if (!answer) return Unexpected(std::move(answer).error());
  const std::optional<ListRecord> list =
      shown_record(normalize_lists(*answer, context.backend().web_base()), *answer);
  if (!list) return Unexpected<CliError>(ApiError::message("Could not find the list"));
  print_list_info(*list, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// `list members [USER/]LIST`: the member ids, then their users.
Expected<int, CliError> list_members(CommandContext& context) {
  auto list_id = first_list_id(context);
  if (!list_id) return Unexpected(std::move(list_id).error());
  auto ids = list_member_ids(context.backend(), *list_id);
  if (!ids) return Unexpected(std::move(ids).error());
  auto users = users_by_ids(context.backend(), *ids);
  if (!users) return Unexpected(std::move(users).error());
  print_users(*users, read_print_format(context.options), read_listing_order(context.options),
              context.console.out, context.clock);
  return 0;
}

// `list timeline [USER/]LIST`: the list's posts up to `number` (20 without
// it), app-only.
Expected<int, CliError> list_timeline(CommandContext& context) {
  auto list_id = first_list_id(context);
  if (!list_id) return Unexpected(std::move(list_id).error());
  const PageOptions page = read_page_options(context.options);
  auto posts = collect_posts(context.backend(), list_path(*list_id) + "/tweets",
                             timeline_query(page), true, page.number.value_or(kDefaultLimit));
  if (!posts) return Unexpected(std::move(posts).error());
  print_tweets(*posts, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// `delete list LIST`: one signed DELETE; prints nothing.
Expected<int, CliError> delete_list(CommandContext& context) {
  auto list_id = first_list_id(context);
  if (!list_id) return Unexpected(std::move(list_id).error());
  auto done = change_list(context.backend().del(list_path(*list_id), {}));
  if (!done) return Unexpected(std::move(done).error());
  return 0;
}

// `does_contain [USER/]LIST [USER]`: whether the list holds USER, else the
// active user; "No" goes to standard error with status 1.
Expected<int, CliError> does_contain(CommandContext& context) {
  auto list_id = first_list_id(context);
  if (!list_id) return Unexpected(std::move(list_id).error());
  const std::string& list = context.args[0];
  // The list and the user as typed, each shown as one escaped line.
  const std::string shown_list =
      terminal_line(ids_given(context) ? list : split_owner_list(list, context.active_user).second);
  const std::string shown_user =
      terminal_line(strip_at(context.args.size() > 1 ? context.args[1] : context.active_user));
  auto user_id = contained_user_id(context);
  if (!user_id) return Unexpected(std::move(user_id).error());
  auto member_ids = list_member_ids(context.backend(), *list_id);
  if (!member_ids) return Unexpected(std::move(member_ids).error());

  CompactIdSet members;
  for (const std::string& id : *member_ids) members.insert(id);
  if (members.contains(*user_id)) {
    (void)context.console.out.write("Yes, " + shown_list + " contains @" + shown_user + ".\n");
    return 0;
  }
  (void)context.console.err.write("No, " + shown_list + " does not contain @" + shown_user + ".\n");
  return 1;
}

constexpr CommandRow kRows[] = {
    {.word = "lists", .minimum = 0, .body = lists},
    {.word = "does_contain", .minimum = 1, .body = does_contain},
    {.group = "list", .word = "create", .minimum = 1, .body = list_create},
    {.group = "list", .word = "add", .minimum = 2, .body = list_add},
    {.group = "list", .word = "remove", .minimum = 2, .body = list_remove},
    {.group = "list", .word = "information", .minimum = 1, .body = list_information},
    {.group = "list", .word = "members", .minimum = 1, .body = list_members},
    {.group = "list", .word = "timeline", .minimum = 1, .body = list_timeline},
    {.group = "delete", .word = "list", .minimum = 1, .body = delete_list},
};

}  // namespace

std::span<const CommandRow> list_commands() { return kRows; }

}  // namespace vell
