// The ids that command paths are built from: post ids as typed, checked before
// they go into a path or a body, and user ids, never empty (an empty one would
// put "/2/users//..." on the wire, a different endpoint). The typed users are
// checked here without a request (check_typed_users); the ids are found with
// requests, through resolve_user_id (api/user_lookup.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/http_backend.h"
#include "api/lookup_error.h"
#include "commands/cli_error.h"
#include "commands/command_context.h"
#include "core/expected.h"

namespace vell {

// "/2/tweets/" followed by the id as one path segment.
std::string tweet_path(std::string_view id);

// An empty id (after any trimming the caller did) is the error
// "Tweet id must not be empty"; the whole list is checked before any
// request, so a typing slip never leaves half the actions done.
Expected<void, CliError> check_tweet_ids(const std::vector<std::string>& ids);

// Every typed user must be usable: under `ids_given` an id of ASCII digits
// only, else a screen name that keeps a character after its leading '@'s.
// The first that is not is the error "User id must be a number: '{user}'" or
// "Screen name must not be empty". No request. Commands check all their
// users before the first request, so that a typing slip never leaves half
// the changes made.
Expected<void, CliError> check_typed_users(std::span<const std::string> users, bool ids_given);

// The authenticated user's id (current_user_id); an answer without one is
// the error "Could not find the authenticated user's id".
Expected<std::string, CliError> own_user_id(HttpBackend& backend);

// The error of a look-up of what was typed. NotFound is an error about what
// was typed (InputError), so that no rate-limit hint follows a typed "429:":
// "Could not find user '{}'" or "Could not find list '{}'" with the user or
// list as the look-up was given it. A failed request is the request layer's
// error, as it gave it.
CliError lookup_failure(LookupError error);

// The id of a typed user (resolve_user_id with the app-only GET; `is_id`
// takes the text as the id, without a request). A user the answer leaves
// without an id is lookup_failure's "Could not find user '{}'", and an empty
// id typed under `is_id` the error "Could not find the id of user ''". A name
// that is empty without its leading '@'s is the error "Screen name must not
// be empty" before any request: it would ask "/2/users/by/username/",
// another endpoint. An id is not checked here: callers that refuse one of
// other characters run check_typed_users first.
Expected<std::string, CliError> nonempty_user_id(HttpBackend& backend, std::string_view user,
                                                 bool is_id);

// The id of the user the command's first argument names (under its `id`
// flag, checked by check_typed_users first), else of the active user, who is
// always looked up by screen name: the stored name is never an id.
Expected<std::string, CliError> named_or_active_user_id(CommandContext& context);

}  // namespace vell
