// The users a command names, checked before any request and then resolved
// to ids; shared by the user commands (users.cpp) and the follow-graph
// listings (follow_graphs.cpp).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "api/http_backend.h"
#include "commands/cli_error.h"
#include "commands/command_context.h"
#include "core/expected.h"

namespace vell {

// Every typed user must be usable: under `ids_given` an id of ASCII digits
// only, else a screen name that keeps a character after its leading '@'s.
// The first that is not is the error "User id must be a number: '{user}'" or
// "Screen name must not be empty". Commands check all their users before the
// first request, so that a typing slip never leaves half the changes made.
Expected<void, CliError> check_typed_users(std::span<const std::string> users, bool ids_given);

// The id of one typed user: checked, then user_id_of.
Expected<std::string, CliError> typed_user_id(HttpBackend& backend, std::string_view user,
                                              bool ids_given);

// The id of the user the command's first argument names (under its `id`
// flag), else of the active user, who is always looked up by screen name:
// the stored name is never an id.
Expected<std::string, CliError> named_or_active_user_id(CommandContext& context);

}  // namespace vell
