/*
 * Builds the path of a single post and rejects lists that contain an empty id.
 */
#include "commands/tweet_ids.h"

#include <algorithm>

#include "api/url.h"

namespace vell {

std::string tweet_path(std::string_view id) { return "/2/tweets/" + path_segment(id); }

Expected<void, CliError> check_tweet_ids(const std::vector<std::string>& ids) {
  // An empty list passes, since any_of finds nothing in it.
  if (std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); })) {
    return Unexpected<CliError>(ApiError::message("Tweet id must not be empty"));
  }
  return {};
}

}  // namespace vell
