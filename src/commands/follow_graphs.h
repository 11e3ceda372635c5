// The rows of the follow-graph listings (follow_graphs.cpp), served as part
// of user_commands() by users.cpp.
#pragma once

#include <span>

#include "commands/command_context.h"

namespace vell {

// followers, followings, friends, leaders, groupies, followings_following,
// intersection.
std::span<const CommandRow> follow_graph_commands();

}  // namespace vell
