// The rows of the command index, one function per command file. The runner
// joins them (runner/command_index.cpp); see commands/command_context.h for
// what a row holds.
#pragma once

#include <span>

#include "commands/command_context.h"

namespace vell {

std::span<const CommandRow> local_commands();     // local.cpp: ruler, version
std::span<const CommandRow> account_commands();   // accounts.cpp: accounts, set active, ...
std::span<const CommandRow> post_commands();      // posts.cpp: update, reply, status, ...
std::span<const CommandRow> timeline_commands();  // timelines.cpp: timeline, mentions, ...

// Served by unbuilt.cpp until their files are written; each answers
// "Unsupported command path" meanwhile.
std::span<const CommandRow> user_commands();            // users.cpp
std::span<const CommandRow> list_commands();            // lists.cpp
std::span<const CommandRow> search_commands();          // search.cpp
std::span<const CommandRow> direct_message_commands();  // direct_messages.cpp
std::span<const CommandRow> stream_commands();          // streams.cpp
std::span<const CommandRow> trend_commands();           // trends.cpp
std::span<const CommandRow> profile_commands();         // profile.cpp

}  // namespace vell
