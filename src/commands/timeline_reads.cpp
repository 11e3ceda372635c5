/*
 * Turns a timeline source into a request path, an authentication mode and a page minimum, then
 * collects posts from that path. read_timeline drives it: find_read settles the user's id first
 * where the path needs one, and collect then reads the pages with the command's options. A failed
 * lookup returns its error before collect runs. Reposts have no path of their own here: they are
 * picked out of the user's posts after collecting.
 */
#include "commands/timeline_reads.h"

#include "api/timeline_params.h"
#include "api/timeline_posts.h"
#include "api/url.h"
#include "commands/ids.h"
#include "commands/option_values.h"
#include "commands/post_requests.h"

namespace vell {
namespace {

enum class Auth { Bearer, Signed };

struct Read {
  std::string path;
  Auth auth;
  // Empty when no minimum applies; collect then calls the plain collect_posts.
  std::optional<std::uint64_t> min_page;  // the smallest page the path accepts
};

std::string user_path(const std::string& id, std::string_view rest) {
  // The id is escaped because it may be text typed by the user; `rest` is appended as it is, so it
  // must bring its own leading slash: id 12 with "/mentions" gives "/2/users/12/mentions".
  return "/2/users/" + path_segment(id) + std::string(rest);
}

Expected<std::vector<TweetRecord>, CliError> collect(CommandContext& context, const Read& read,
                                                     std::uint64_t limit) {
  const bool bearer = read.auth == Auth::Bearer;
  Params params = timeline_query(read_page_options(context.options));
  // The minimum travels beside the limit because the limit can be the smaller of the two.
  if (read.min_page) {
    return collect_posts_with_min_page(context.backend(), read.path, std::move(params), bearer,
                                       limit, *read.min_page);
  }
  return collect_posts(context.backend(), read.path, std::move(params), bearer, limit);
}

// The user a command names, else the authenticated one.
Expected<std::string, CliError> named_or_own_id(CommandContext& context,
                                                const std::optional<std::string>& user) {
  if (user) return nonempty_user_id(context.backend(), *user, context.options.flag(kId));
  return own_user_id(context.backend());
}

// Which path, signed or not, serves the source for the user found.
Expected<Read, CliError> find_read(CommandContext& context, TimelineSource source,
                                   const std::optional<std::string>& user) {
  switch (source) {
    case TimelineSource::Posts: {
      auto id = named_or_own_id(context, user);
      if (!id) return Unexpected(std::move(id).error());
      // Without USER the id is the authenticated user's own, yet the source is the home timeline
      // rather than that user's posts, so the path and the authentication both change.
      if (user) return Read{user_path(*id, "/tweets"), Auth::Bearer, kMinPageUserPosts};
      return Read{user_path(*id, "/timelines/reverse_chronological"), Auth::Signed, std::nullopt};
    }
    case TimelineSource::Mentions: {
      auto id = own_user_id(context.backend());
      if (!id) return Unexpected(std::move(id).error());
      return Read{user_path(*id, "/mentions"), Auth::Signed, kMinPageUserPosts};
    }
    case TimelineSource::Likes: {
      // The active user standing in for a missing USER is a name, looked up
      // as one even under `--id`, as the other commands that default to it do.
      auto id = user ? nonempty_user_id(context.backend(), *user, context.options.flag(kId))
                     : nonempty_user_id(context.backend(), context.active_user, false);
      if (!id) return Unexpected(std::move(id).error());
      return Read{user_path(*id, "/liked_tweets"), Auth::Signed, kMinPageLikesAndSearch};
    }
    case TimelineSource::Reposts: {
      auto id = named_or_own_id(context, user);
      if (!id) return Unexpected(std::move(id).error());
      // Unlike Posts, a missing USER still reads a user's own posts, so one path and Bearer serve
      // both cases.
      return Read{user_path(*id, "/tweets"), Auth::Bearer, kMinPageUserPosts};
    }
    case TimelineSource::RepostsOfMe:
      // Leaves the switch for the return below it, whose path holds no user id, so nothing is
      // looked up.
      break;
  }
  return Read{"/2/users/reposts_of_me", Auth::Signed, std::nullopt};
}

}  // namespace

Expected<std::vector<TweetRecord>, CliError> read_timeline(CommandContext& context,
                                                           TimelineSource source,
                                                           const std::optional<std::string>& user,
                                                           std::uint64_t limit) {
  auto read = find_read(context, source, user);
  if (!read) return Unexpected(std::move(read).error());
  auto posts = collect(context, *read, limit);
  // Errors and the other sources pass through unchanged. With a limit of 20 and 3 reposts among
  // the 20 posts read, the caller gets 3, as no further pages are read to fill the gap.
  if (!posts || source != TimelineSource::Reposts) return posts;
  return keep_retweets(std::move(*posts));
}

}  // namespace vell
