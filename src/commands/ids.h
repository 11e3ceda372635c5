// The ids that command paths are built from: post ids as typed, checked before
// they go into a path or a body, and user ids, never empty (an empty one would
// put "/2/users//..." on the wire, a different endpoint).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/http_backend.h"
#include "commands/cli_error.h"
#include "core/expected.h"

namespace vell {

// "/2/tweets/" followed by the id as one path segment.
std::string tweet_path(std::string_view id);

// An empty id (after any trimming the caller did) is the error
// "Tweet id must not be empty"; the whole list is checked before any
// request, so a typing slip never leaves half the actions done.
Expected<void, CliError> check_tweet_ids(const std::vector<std::string>& ids);

// The authenticated user's id (current_user_id); an answer without one is
// the error "Could not find the authenticated user's id".
Expected<std::string, CliError> own_user_id(HttpBackend& backend);

// The id of a typed user (resolve_user_id with the app-only GET; `is_id`
// takes the text as the id); an empty result is the error
// "Could not find the id of user '{}'". A name that is empty without its
// leading '@'s is the error "Screen name must not be empty" before any
// request: it would ask "/2/users/by/username/", another endpoint.
Expected<std::string, CliError> user_id_of(HttpBackend& backend, std::string_view user, bool is_id);

}  // namespace vell
