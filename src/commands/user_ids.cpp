/*
 * Wraps two id lookups so that a successful result is never an empty string; lookup errors pass
 * through unchanged.
 */
#include "commands/user_ids.h"

#include "api/bearer_requests.h"
#include "api/current_user.h"
#include "api/user_lookup.h"

namespace vell {

Expected<std::string, CliError> own_user_id(HttpBackend& backend) {
  auto id = current_user_id(backend);
  if (!id) return id;
  // The lookup can succeed and still hold no id, so success alone is not enough.
  if (id->empty()) {
    return Unexpected<CliError>(ApiError::message("Could not find the authenticated user's id"));
  }
  return id;
}

Expected<std::string, CliError> user_id_of(HttpBackend& backend, std::string_view user,
                                           bool is_id) {
  auto id = resolve_user_id(backend, get_bearer, user, is_id);
  if (!id) return id;
  if (id->empty()) {
    // The message quotes the user as passed in, before any resolving.
    return Unexpected<CliError>(
        ApiError::message("Could not find the id of user '" + std::string(user) + "'"));
  }
  return id;
}

}  // namespace vell
