// The timelines: a user's posts or the home timeline, mentions, likes and
// reposts. Each collects its pages up to the `number` option (20 without
// it), prints nothing until all have arrived, then prints them with
// print_tweets.
#include <optional>

#include "commands/command_rows.h"
#include "commands/option_values.h"
#include "commands/timeline_reads.h"
#include "output/post_printers.h"

namespace vell {
namespace {

constexpr std::uint64_t kDefaultLimit = 20;

std::optional<std::string> user_argument(const CommandContext& context) {
  if (context.args.empty()) return std::nullopt;
  return context.args.front();
}

Expected<int, CliError> print_timeline(CommandContext& context, TimelineSource source) {
  const std::uint64_t limit = number_option(context.options).value_or(kDefaultLimit);
  auto posts = read_timeline(context, source, user_argument(context), limit);
  if (!posts) return Unexpected(std::move(posts).error());
  print_tweets(*posts, read_print_format(context.options), context.console.out, context.clock);
  return 0;
}

// `timeline [USER]`: USER's posts (app-only), or the home timeline (signed).
Expected<int, CliError> timeline(CommandContext& context) {
  return print_timeline(context, TimelineSource::Posts);
}

// `mentions`: posts mentioning the authenticated user (signed).
Expected<int, CliError> mentions(CommandContext& context) {
  return print_timeline(context, TimelineSource::Mentions);
}

// `favorites [USER]`: the posts USER, else the active user, liked (signed).
Expected<int, CliError> favorites(CommandContext& context) {
  return print_timeline(context, TimelineSource::Likes);
}

// `retweets [USER]`: the reposts among the last posts of USER, else of the
// authenticated user (app-only).
Expected<int, CliError> retweets(CommandContext& context) {
  return print_timeline(context, TimelineSource::Reposts);
}

// `retweets_of_me`: the authenticated user's posts that others reposted.
Expected<int, CliError> retweets_of_me(CommandContext& context) {
  return print_timeline(context, TimelineSource::RepostsOfMe);
}

constexpr CommandRow kRows[] = {
    {.word = "timeline", .minimum = 0, .body = timeline},
    {.word = "mentions", .minimum = 0, .body = mentions},
    {.word = "favorites", .minimum = 0, .body = favorites},
    {.word = "retweets", .minimum = 0, .body = retweets},
    {.word = "retweets_of_me", .minimum = 0, .body = retweets_of_me},
};

}  // namespace

std::span<const CommandRow> timeline_commands() { return kRows; }

}  // namespace vell
