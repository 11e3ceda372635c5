// Post ids as typed, checked before they go into a path or a body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/cli_error.h"
#include "core/expected.h"

namespace vell {

// "/2/tweets/" followed by the id as one path segment.
std::string tweet_path(std::string_view id);

// An empty id (after any trimming the caller did) is the error
// "Tweet id must not be empty"; the whole list is checked before any
// request, so a typing slip never leaves half the actions done.
Expected<void, CliError> check_tweet_ids(const std::vector<std::string>& ids);

}  // namespace vell
