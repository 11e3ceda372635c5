// Users looked up by what was typed (a screen name, or an id with the `id`
// option) and in batches of ids. Names and ids go into the paths through
// path_segment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "api/lookup_error.h"
#include "api/retry.h"
#include "core/expected.h"
#include "records/normalize.h"

namespace vell {

// The user named by `user` ("/2/users/{id}" with `is_id`, else
// "/2/users/by/username/{name}" without the leading '@' characters), read with
// `get` by the retry rule. An answer that holds no user is an error: the
// service's own texts when it sent "errors" (an unknown or suspended name),
// else NotFound of `user` as given.
Expected<UserRecord, LookupError> fetch_user(HttpBackend& backend, const GetFn& get,
                                             std::string_view user, bool is_id);

// With `is_id` the argument itself, without a request; else the id of the
// user found by name (fetch_user, whose failures it returns). A user record
// without an id of digits (decimal_id: none, an empty one, "true") is
// NotFound too: a name is never sent on as an id.
Expected<std::string, LookupError> resolve_user_id(HttpBackend& backend, const GetFn& get,
                                                   std::string_view user, bool is_id);

// The users of the ids, 100 to an app-only request of "/2/users", in batch
// order; ids the service does not return are missing. No ids, no request.
Expected<std::vector<UserRecord>, ApiError> users_by_ids(HttpBackend& backend,
                                                         const std::vector<std::string>& ids);

}  // namespace vell
