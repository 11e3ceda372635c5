// The rows of the commands whose bodies are not written yet: each of these
// paths answers "Unsupported command path" (status 2) until its file exists.
// One block per command file, named with the issue that builds it. That
// issue defines the block's function in its own file and deletes the block
// here, from its "// ----" line down to its last line, leaving the blank
// line after it, so that the deletions of neighbouring blocks merge cleanly.
#include "commands/command_rows.h"

namespace vell {

// ---- lists.cpp (issue 15: list commands)
namespace {
constexpr CommandRow kListRows[] = {
    {"", "lists", 0, nullptr},       {"", "does_contain", 1, nullptr},
    {"list", "create", 1, nullptr},  {"list", "add", 2, nullptr},
    {"list", "remove", 2, nullptr},  {"list", "information", 1, nullptr},
    {"list", "members", 1, nullptr}, {"list", "timeline", 1, nullptr},
    {"delete", "list", 1, nullptr},
};
}  // namespace
std::span<const CommandRow> list_commands() { return kListRows; }

// ---- search.cpp (issue 16: search commands)
namespace {
constexpr CommandRow kSearchRows[] = {
    {"search", "all", 1, nullptr},      {"search", "timeline", 1, nullptr},
    {"search", "mentions", 1, nullptr}, {"search", "favorites", 1, nullptr},
    {"search", "retweets", 1, nullptr}, {"search", "list", 2, nullptr},
    {"search", "users", 1, nullptr},
};
}  // namespace
std::span<const CommandRow> search_commands() { return kSearchRows; }

// ---- direct_messages.cpp (issue 17: direct messages)
namespace {
constexpr CommandRow kDirectMessageRows[] = {
    {"", "direct_messages", 0, nullptr},
    {"", "direct_messages_sent", 0, nullptr},
    {"", "dm", 2, nullptr},
    {"delete", "dm", 1, nullptr},
};
}  // namespace
std::span<const CommandRow> direct_message_commands() { return kDirectMessageRows; }

// ---- streams.cpp (issue 18: streams)
namespace {
constexpr CommandRow kStreamRows[] = {
    {"stream", "all", 0, nullptr},      {"stream", "search", 1, nullptr},
    {"stream", "timeline", 0, nullptr}, {"stream", "users", 1, nullptr},
    {"stream", "list", 1, nullptr},     {"stream", "matrix", 0, nullptr},
    {"", "matrix", 0, nullptr},
};
}  // namespace
std::span<const CommandRow> stream_commands() { return kStreamRows; }

// ---- trends.cpp (issue 19: trends and trend locations)
namespace {
constexpr CommandRow kTrendRows[] = {
    {"", "trends", 0, nullptr},
    {"", "trend_locations", 0, nullptr},
};
}  // namespace
std::span<const CommandRow> trend_commands() { return kTrendRows; }

// ---- profile.cpp (issue 19: the profile settings commands)
namespace {
constexpr CommandRow kProfileRows[] = {
    {"set", "bio", 1, nullptr},
    {"set", "language", 1, nullptr},
    {"set", "location", 1, nullptr},
    {"set", "name", 1, nullptr},
    {"set", "website", 1, nullptr},
    {"set", "profile_image", 1, nullptr},
    {"set", "profile_background_image", 1, nullptr},
};
}  // namespace
std::span<const CommandRow> profile_commands() { return kProfileRows; }

}  // namespace vell
