#include "runner/command_index.h"

#include <array>

#include "commands/authorize_command.h"
#include "commands/open_command.h"
#include "commands/option_values.h"
#include "commands/post_actions.h"
#include "commands/post_commands.h"
#include "commands/reach_command.h"
#include "commands/status_command.h"
#include "commands/timeline_commands.h"

namespace vell {
namespace {

constexpr std::array<CommandEntry, 70> kIndex{{
    {"", "timeline", 0, timeline_command},
    {"", "mentions", 0, mentions_command},
    {"", "favorites", 0, favorites_command},
    {"", "retweets", 0, retweets_command},
    {"", "retweets_of_me", 0, retweets_of_me_command},
    {"", "status", 1, status_command},
    {"", "update", 1, update_command, true},
    {"", "reply", 1, reply_command},
    {"", "favorite", 1, favorite_command},
    {"", "retweet", 1, retweet_command},
    {"", "reach", 1, reach_command},
    {"", "open", 1, open_command},
    {"", "users", 1},
    {"", "whois", 1},
    {"", "whoami", 0},
    {"", "follow", 1},
    {"", "unfollow", 1},
    {"", "block", 1},
    {"", "mute", 1},
    {"", "muted", 0},
    {"", "report_spam", 1},
    {"", "does_follow", 1},
    {"", "followers", 0},
    {"", "followings", 0},
    {"", "friends", 0},
    {"", "leaders", 0},
    {"", "groupies", 0},
    {"", "followings_following", 1},
    {"", "intersection", 1},
    {"", "lists", 0},
    {"", "does_contain", 1},
    {"", "direct_messages", 0},
    {"", "direct_messages_sent", 0},
    {"", "dm", 2},
    {"", "matrix", 0},
    {"", "trends", 0},
    {"", "trend_locations", 0},
    {"", "authorize", 0, authorize_command},
    {"delete", "status", 1, delete_status_command},
    {"delete", "favorite", 1, delete_favorite_command},
    {"delete", "block", 1},
    {"delete", "mute", 1},
    {"delete", "list", 1},
    {"delete", "dm", 1},
    {"list", "create", 1},
    {"list", "add", 2},
    {"list", "remove", 2},
    {"list", "information", 1},
    {"list", "members", 1},
    {"list", "timeline", 1},
    {"search", "all", 1},
    {"search", "timeline", 1},
    {"search", "mentions", 1},
    {"search", "favorites", 1},
    {"search", "retweets", 1},
    {"search", "list", 2},
    {"search", "users", 1},
    {"stream", "all", 0},
    {"stream", "search", 1},
    {"stream", "timeline", 0},
    {"stream", "users", 1},
    {"stream", "list", 1},
    {"stream", "matrix", 0},
    {"set", "bio", 1},
    {"set", "language", 1},
    {"set", "location", 1},
    {"set", "name", 1},
    {"set", "website", 1},
    {"set", "profile_image", 1},
    {"set", "profile_background_image", 1},
}};

}  // namespace

std::span<const CommandEntry> command_index() { return kIndex; }

const CommandEntry* find_command(const std::vector<std::string>& path) {
  if (path.empty() || path.size() > 2) return nullptr;
  const bool two_words = path.size() == 2;
  const std::string_view group = two_words ? std::string_view(path[0]) : "";
  const std::string_view word = path.back();
  for (const CommandEntry& entry : kIndex) {
    if (entry.group.empty() != !two_words) continue;
    if (entry.group == group && entry.word == word) return &entry;
  }
  return nullptr;
}

std::uint64_t required_arguments(const CommandEntry& entry, const ParsedOptions& options) {
  if (entry.file_waives_minimum && options.text(kFile)) return 0;
  return entry.minimum;
}

std::string path_text(const std::vector<std::string>& path) { return join_words(path); }

}  // namespace vell
