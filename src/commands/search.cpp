// The searches: the service's recent-post search (`search all`) and user
// search (`search users`), and five that read a source of posts (the home or
// a user's timeline, the mentions, the likes, the reposts, a list) and keep
// the posts whose text holds the query (commands/query_filter.h). Nothing is
// printed until every page has arrived; no match prints nothing.
#include <optional>
#include <span>
#include <string>

#include "api/request_fields.h"
#include "api/search_users.h"
#include "api/timeline_posts.h"
#include "api/url.h"
#include "commands/command_rows.h"
#include "commands/list_ids.h"
#include "commands/option_values.h"
#include "commands/query_filter.h"
#include "commands/timeline_reads.h"
#include "core/utf8.h"
#include "output/post_printers.h"
#include "output/user_printers.h"

namespace vell {
namespace {

// The most posts a filtering search reads of its source: 51 pages of 100.
// Timelines are read 20 to a page, so they stop at 51 pages of 20 first.
constexpr std::uint64_t kScanLimit = 5100;
constexpr std::uint64_t kDefaultLimit = 20;

// The query and user of the "[USER] QUERY" forms: the query is the last
// argument, USER the first when there are two or more.
struct UserQuery {
  std::optional<std::string> user;
  std::string query;
};

UserQuery user_and_query(const std::vector<std::string>& args) {
  UserQuery split{std::nullopt, args.back()};
  if (args.size() >= 2) split.user = args.front();
  return split;
}

// The service refuses an empty search; say so before asking it.
Expected<std::string, CliError> service_query(const std::vector<std::string>& args) {
  std::string query = join_words(args);
  if (trim_white_space(query).empty()) {
    return Unexpected<CliError>(InputError{"The search query must not be empty"});
  }
  return query;
}

Expected<int, CliError> print_posts(CommandContext& context,
                                    const std::vector<TweetRecord>& posts) {
  print_tweets(posts, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

Expected<int, CliError> print_matches(CommandContext& context,
                                      Expected<std::vector<TweetRecord>, CliError> posts,
                                      std::string_view query) {
  if (!posts) return Unexpected(std::move(posts).error());
  return print_posts(context, filter_by_query(std::move(*posts), query));
}

Expected<int, CliError> search_source(CommandContext& context, TimelineSource source) {
  const UserQuery split = user_and_query(context.args);
  return print_matches(context, read_timeline(context, source, split.user, kScanLimit),
                       split.query);
}

// `search all QUERY...`: the service's search of recent posts, up to the
// `number` option (20 without it), 100 to a page whatever that is.
Expected<int, CliError> search_all(CommandContext& context) {
  auto query = service_query(context.args);
  if (!query) return Unexpected(std::move(query).error());
  Params params = {{"query", std::move(*query)}, {"max_results", "100"}};
  for (auto& pair : standard_fields()) params.push_back(std::move(pair));
  const std::uint64_t limit = number_option(context.options).value_or(kDefaultLimit);
  auto posts =
      collect_posts(context.backend(), "/2/tweets/search/recent", std::move(params), true, limit);
  if (!posts) return Unexpected(std::move(posts).error());
  return print_posts(context, *posts);
}

// `search timeline [USER] QUERY`: USER's posts, else the home timeline.
Expected<int, CliError> search_timeline(CommandContext& context) {
  return search_source(context, TimelineSource::Posts);
}

// `search mentions QUERY...`: the posts mentioning the authenticated user.
Expected<int, CliError> search_mentions(CommandContext& context) {
  return print_matches(context,
                       read_timeline(context, TimelineSource::Mentions, std::nullopt, kScanLimit),
                       join_words(context.args));
}

// `search favorites [USER] QUERY`: the likes of USER, else of the active user.
Expected<int, CliError> search_favorites(CommandContext& context) {
  return search_source(context, TimelineSource::Likes);
}

// `search retweets [USER] QUERY`: the reposts of USER, else of the
// authenticated user, as `retweets` reads them.
Expected<int, CliError> search_retweets(CommandContext& context) {
  return search_source(context, TimelineSource::Reposts);
}

// `search list [USER/]LIST QUERY...`: the posts of a list (app-only).
Expected<int, CliError> search_list(CommandContext& context) {
  const std::string& list = context.args.front();
  auto id = list_id_of(context.backend(), list, context.options.flag(kId), context.active_user);
  if (!id) return Unexpected(std::move(id).error());
  const std::span<const std::string> words(context.args);
  return print_matches(context,
                       collect_posts(context.backend(), "/2/lists/" + path_segment(*id) + "/tweets",
                                     standard_fields(), true, kScanLimit),
                       join_words(words.subspan(1)));
}

// `search users QUERY...`: the service's user search (signed), every page.
Expected<int, CliError> search_users_body(CommandContext& context) {
  auto query = service_query(context.args);
  if (!query) return Unexpected(std::move(query).error());
  auto users = search_users(context.backend(), *query);
  if (!users) return Unexpected(std::move(users).error());
  print_users(*users, read_print_format(context.options), read_listing_order(context.options),
              context.console.out, context.clock);
  return 0;
}

constexpr CommandRow kRows[] = {
    {.group = "search", .word = "all", .minimum = 1, .body = search_all},
    {.group = "search", .word = "timeline", .minimum = 1, .body = search_timeline},
    {.group = "search", .word = "mentions", .minimum = 1, .body = search_mentions},
    {.group = "search", .word = "favorites", .minimum = 1, .body = search_favorites},
    {.group = "search", .word = "retweets", .minimum = 1, .body = search_retweets},
    {.group = "search", .word = "list", .minimum = 2, .body = search_list},
    {.group = "search", .word = "users", .minimum = 1, .body = search_users_body},
};

}  // namespace

std::span<const CommandRow> search_commands() { return kRows; }

}  // namespace vell
