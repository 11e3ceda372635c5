#include "commands/ids.h"

#include <algorithm>

#include "api/bearer_requests.h"
#include "api/current_user.h"
#include "api/url.h"
#include "api/user_lookup.h"
#include "records/names.h"

namespace vell {

std::string tweet_path(std::string_view id) { return "/2/tweets/" + path_segment(id); }

Expected<void, CliError> check_tweet_ids(const std::vector<std::string>& ids) {
  if (std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); })) {
    return Unexpected<CliError>(ApiError::message("Tweet id must not be empty"));
  }
  return {};
}

Expected<std::string, CliError> own_user_id(HttpBackend& backend) {
  auto id = current_user_id(backend);
  if (!id) return Unexpected(std::move(id).error());
  if (id->empty()) {
    return Unexpected<CliError>(ApiError::message("Could not find the authenticated user's id"));
  }
  return std::move(id).value();
}

Expected<std::string, CliError> user_id_of(HttpBackend& backend, std::string_view user,
                                           bool is_id) {
  if (!is_id && strip_at(user).empty()) {
    return Unexpected<CliError>(ApiError::message("Screen name must not be empty"));
  }
  auto id = resolve_user_id(backend, get_bearer, user, is_id);
  if (!id) return Unexpected(std::move(id).error());
  if (id->empty()) {
    return Unexpected<CliError>(
        ApiError::message("Could not find the id of user '" + std::string(user) + "'"));
  }
  return std::move(id).value();
}

}  // namespace vell
