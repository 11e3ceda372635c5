// The user ids that command paths are built from. An id is never empty: an
// empty one would put "/2/users//..." on the wire, a different endpoint.
#pragma once

#include <string>
#include <string_view>

#include "api/http_backend.h"
#include "commands/cli_error.h"
#include "core/expected.h"

namespace vell {

// The authenticated user's id (current_user_id); an answer without one is
// the error "Could not find the authenticated user's id".
Expected<std::string, CliError> own_user_id(HttpBackend& backend);

// The id of a typed user (resolve_user_id with the app-only GET; `is_id`
// takes the text as the id); an empty result is the error
// "Could not find the id of user '{}'".
Expected<std::string, CliError> user_id_of(HttpBackend& backend, std::string_view user, bool is_id);

}  // namespace vell
