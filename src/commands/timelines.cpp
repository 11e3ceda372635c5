// The timelines: a user's posts or the home timeline, mentions, likes and
// reposts. Each collects its pages up to the `number` option (20 without
// it), prints nothing until all have arrived, then prints them with
// print_tweets.
#include <optional>

#include "api/collect_pages.h"
#include "api/timeline_params.h"
#include "api/url.h"
#include "commands/command_rows.h"
#include "commands/ids.h"
#include "commands/option_values.h"
#include "commands/post_requests.h"
#include "output/post_printers.h"

namespace vell {
namespace {

constexpr std::uint64_t kDefaultLimit = 20;

enum class Auth { Bearer, Signed };

struct Read {
  std::string path;
  Auth auth;
  std::optional<std::uint64_t> min_page;  // the smallest page the path accepts
};

std::string user_path(const std::string& id, std::string_view rest) {
  return "/2/users/" + path_segment(id) + std::string(rest);
}

std::optional<std::string> user_argument(const CommandContext& context) {
  if (context.args.empty()) return std::nullopt;
  return context.args.front();
}

Expected<std::vector<TweetRecord>, CliError> collect(CommandContext& context, const Read& read) {
  const PageOptions page = read_page_options(context.options);
  const std::uint64_t limit = page.number.value_or(kDefaultLimit);
  const bool bearer = read.auth == Auth::Bearer;
  Params params = timeline_query(page);
  if (read.min_page) {
    return collect_pages_with_min_page(context.backend(), read.path, std::move(params), bearer,
                                       limit, *read.min_page);
  }
  return collect_pages(context.backend(), read.path, std::move(params), bearer, limit);
}

Expected<int, CliError> print(CommandContext& context,
                              Expected<std::vector<TweetRecord>, CliError> posts) {
  if (!posts) return Unexpected(std::move(posts).error());
  print_tweets(*posts, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// The user a command names, else the authenticated one.
Expected<std::string, CliError> named_or_own_id(CommandContext& context) {
  if (auto user = user_argument(context)) {
    return user_id_of(context.backend(), *user, context.options.flag(kId));
  }
  return own_user_id(context.backend());
}

// `timeline [USER]`: USER's posts (app-only), or the home timeline (signed).
Expected<int, CliError> timeline(CommandContext& context) {
  const bool named = user_argument(context).has_value();
  auto id = named_or_own_id(context);
  if (!id) return Unexpected(std::move(id).error());
  const Read read =
      named ? Read{user_path(*id, "/tweets"), Auth::Bearer, kMinPageUserPosts}
            : Read{user_path(*id, "/timelines/reverse_chronological"), Auth::Signed, std::nullopt};
  return print(context, collect(context, read));
}

// `mentions`: posts mentioning the authenticated user (signed).
Expected<int, CliError> mentions(CommandContext& context) {
  auto id = own_user_id(context.backend());
  if (!id) return Unexpected(std::move(id).error());
  return print(context,
               collect(context, {user_path(*id, "/mentions"), Auth::Signed, kMinPageUserPosts}));
}

// `favorites [USER]`: the posts USER, else the active user, liked (signed).
Expected<int, CliError> favorites(CommandContext& context) {
  const std::string user = user_argument(context).value_or(context.active_user);
  auto id = user_id_of(context.backend(), user, context.options.flag(kId));
  if (!id) return Unexpected(std::move(id).error());
  return print(context, collect(context, {user_path(*id, "/liked_tweets"), Auth::Signed,
                                          kMinPageLikesAndSearch}));
}

// `retweets [USER]`: the reposts among the last posts of USER, else of the
// authenticated user (app-only).
Expected<int, CliError> retweets(CommandContext& context) {
  auto id = named_or_own_id(context);
  if (!id) return Unexpected(std::move(id).error());
  auto posts = collect(context, {user_path(*id, "/tweets"), Auth::Bearer, kMinPageUserPosts});
  if (!posts) return Unexpected(std::move(posts).error());
  return print(context, keep_retweets(std::move(*posts)));
}

// `retweets_of_me`: the authenticated user's posts that others reposted.
Expected<int, CliError> retweets_of_me(CommandContext& context) {
  return print(context, collect(context, {"/2/users/reposts_of_me", Auth::Signed, std::nullopt}));
}

constexpr CommandRow kRows[] = {
    {"", "timeline", 0, timeline},
    {"", "mentions", 0, mentions},
    {"", "favorites", 0, favorites},
    {"", "retweets", 0, retweets},
    {"", "retweets_of_me", 0, retweets_of_me},
};

}  // namespace

std::span<const CommandRow> timeline_commands() { return kRows; }

}  // namespace vell
