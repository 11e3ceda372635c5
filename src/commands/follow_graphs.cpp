// The follow-graph listings: a user's followers or followings as the
// service lists them, and the set operations over graphs (`friends`,
// `leaders`, `groupies`, `followings_following`, `intersection`). The graphs
// of a set operation go page by page into compact id sets, never held as
// texts; the result's users are looked up in ascending byte order of the
// ids, and printed as the listing options say.
#include <optional>
#include <vector>

#include "api/app_only_listings.h"
#include "api/user_lookup.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/option_values.h"
#include "core/compact_id_set.h"
#include "output/user_printers.h"

namespace vell {
namespace {

// users_by_ids asks for this many users in one request.
constexpr std::size_t kUsersPerRequest = 100;

Expected<int, CliError> print_listing(CommandContext& context,
                                      Expected<std::vector<UserRecord>, CliError> users) {
  if (!users) return Unexpected(std::move(users).error());
  print_users(*users, read_print_format(context.options), read_listing_order(context.options),
              context.console.out, context.clock);
  return 0;
}

// The graph of `kind` ("followers" or "following") of the user.
Expected<CompactIdSet, CliError> graph_set(HttpBackend& backend, const std::string& user_id,
                                           std::string_view kind) {
  CompactIdSet ids;
  auto read =
      for_each_follow_graph_page(backend, user_id, kind, [&](std::vector<std::string>& page) {
        for (const std::string& id : page) ids.insert(id);
      });
  if (!read) return Unexpected(std::move(read).error());
  ids.settle();
  return ids;
}

// The users of the ids, in ascending byte order of the ids; no request when
// there are none. The ids become texts one request's worth at a time.
Expected<std::vector<UserRecord>, CliError> users_of(HttpBackend& backend,
                                                     const CompactIdSet& ids) {
  std::vector<UserRecord> users;
  std::vector<std::string> batch;
  std::optional<ApiError> failure;
  const auto look_up = [&] {
    auto found = users_by_ids(backend, batch);
    batch.clear();
    if (!found) {
      failure = std::move(found).error();
      return false;
    }
    for (UserRecord& user : *found) users.push_back(std::move(user));
    return true;
  };
  ids.for_each_in_text_order([&](std::string_view id) {
    batch.emplace_back(id);
    return batch.size() < kUsersPerRequest || look_up();
  });
  if (!failure && !batch.empty()) look_up();
  if (failure) return Unexpected<CliError>(std::move(*failure));
  return users;
}

// `followers [USER]` and `followings [USER]`: the user's graph of `kind` in
// the service's order.
Expected<int, CliError> list_graph(CommandContext& context, std::string_view kind) {
  auto id = named_or_active_user_id(context);
  if (!id) return Unexpected(std::move(id).error());
  auto ids = follow_graph_ids(context.backend(), *id, kind);
  if (!ids) return Unexpected(std::move(ids).error());
  return print_listing(context, users_by_ids(context.backend(), *ids));
}

Expected<int, CliError> followers(CommandContext& context) {
  return list_graph(context, "followers");
}

Expected<int, CliError> followings(CommandContext& context) {
  return list_graph(context, "following");
}

// How friends, leaders and groupies combine the accounts a user follows (F)
// with its followers (R).
enum class Combine {
  Both,           // F ∩ R
  FollowingOnly,  // F − R
  FollowersOnly,  // R − F
};

CompactIdSet combined(CompactIdSet following, CompactIdSet followers, Combine combine) {
  switch (combine) {
    case Combine::Both:
      following.intersect_with(followers);
      return following;
    case Combine::FollowingOnly:
      following.subtract(followers);
      return following;
    case Combine::FollowersOnly:
      followers.subtract(following);
      return followers;
  }
  return {};
}

// The user (USER, else the active user), its following read first, then its
// followers.
Expected<int, CliError> compare_graphs(CommandContext& context, Combine combine) {
  HttpBackend& backend = context.backend();
  auto id = named_or_active_user_id(context);
  if (!id) return Unexpected(std::move(id).error());
  auto following = graph_set(backend, *id, "following");
  if (!following) return Unexpected(std::move(following).error());
  auto followers = graph_set(backend, *id, "followers");
  if (!followers) return Unexpected(std::move(followers).error());
  const CompactIdSet result = combined(std::move(*following), std::move(*followers), combine);
  return print_listing(context, users_of(backend, result));
}

// `friends [USER]`: whom the user follows that follow back.
Expected<int, CliError> friends(CommandContext& context) {
  return compare_graphs(context, Combine::Both);
}

// `leaders [USER]`: whom the user follows that do not follow back.
Expected<int, CliError> leaders(CommandContext& context) {
  return compare_graphs(context, Combine::FollowingOnly);
}

// `groupies [USER]`: who follow the user and are not followed back.
Expected<int, CliError> groupies(CommandContext& context) {
  return compare_graphs(context, Combine::FollowersOnly);
}

// `followings_following USER [USER]`: the followers of the first user that
// the second (else the authenticated account) follows.
Expected<int, CliError> followings_following(CommandContext& context) {
  HttpBackend& backend = context.backend();
  const bool ids_given = context.options.flag(kId);
  const bool second_typed = context.args.size() >= 2;
  const std::span<const std::string> typed(context.args.data(), second_typed ? 2 : 1);
  if (auto checked = check_typed_users(typed, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  auto first = nonempty_user_id(backend, typed[0], ids_given);
  if (!first) return Unexpected(std::move(first).error());
  auto second =
      second_typed ? nonempty_user_id(backend, typed[1], ids_given) : own_user_id(backend);
  if (!second) return Unexpected(std::move(second).error());

  auto followers = graph_set(backend, *first, "followers");
  if (!followers) return Unexpected(std::move(followers).error());
  auto following = graph_set(backend, *second, "following");
  if (!following) return Unexpected(std::move(following).error());
  followers->intersect_with(*following);
  return print_listing(context, users_of(backend, *followers));
}

// `intersection USER...`: the accounts that all the users follow (with
// `type` "followers": that follow all of them); one user is compared with
// the active user, looked up by screen name.
Expected<int, CliError> intersection(CommandContext& context) {
  HttpBackend& backend = context.backend();
  const bool ids_given = context.options.flag(kId);
  if (auto checked = check_typed_users(context.args, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  std::vector<std::string> ids;
  for (const std::string& user : context.args) {
    auto id = nonempty_user_id(backend, user, ids_given);
    if (!id) return Unexpected(std::move(id).error());
    ids.push_back(std::move(*id));
  }
  if (context.args.size() == 1) {
    auto id = nonempty_user_id(backend, context.active_user, false);
    if (!id) return Unexpected(std::move(id).error());
    ids.push_back(std::move(*id));
  }

  const std::string_view kind =
      context.options.text(kType) == "followers" ? "followers" : "following";
  std::optional<CompactIdSet> common;
  for (const std::string& id : ids) {
    auto graph = graph_set(backend, id, kind);
    if (!graph) return Unexpected(std::move(graph).error());
    if (common) {
      common->intersect_with(*graph);
    } else {
      common = std::move(*graph);
    }
  }
  return print_listing(context, users_of(backend, *common));
}

constexpr CommandRow kRows[] = {
    {.word = "followers", .minimum = 0, .body = followers},
    {.word = "followings", .minimum = 0, .body = followings},
    {.word = "friends", .minimum = 0, .body = friends},
    {.word = "leaders", .minimum = 0, .body = leaders},
    {.word = "groupies", .minimum = 0, .body = groupies},
    {.word = "followings_following", .minimum = 1, .body = followings_following},
    {.word = "intersection", .minimum = 1, .body = intersection},
};

}  // namespace

std::span<const CommandRow> follow_graph_commands() { return kRows; }

}  // namespace vell
