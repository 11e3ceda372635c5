/*
 * Checks typed users locally, then resolves one to an id through user_id_of. The checks send
 * nothing, so a malformed user fails before its lookup.
 */
#include "commands/typed_users.h"

#include <algorithm>

#include "cli/option_names.h"
#include "commands/ids.h"
#include "records/names.h"

namespace vell {
namespace {

bool is_digits(std::string_view text) {
  // all_of is true for empty text, so emptiness is tested separately.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Expected<void, CliError> check_typed_users(std::span<const std::string> users, bool ids_given) {
  for (const std::string& user : users) {
    if (ids_given && !is_digits(user)) {
      return Unexpected<CliError>(ApiError::message("User id must be a number: '" + user + "'"));
    }
    // "@@" strips to nothing and fails; "@ann" keeps "ann" and passes.
    if (!ids_given && strip_at(user).empty()) {
      return Unexpected<CliError>(ApiError::message("Screen name must not be empty"));
    }
  }
  return {};
}

Expected<std::string, CliError> typed_user_id(HttpBackend& backend, std::string_view user,
                                              bool ids_given) {
  // The check takes a span of std::string, so the view is copied into one that outlives the call.
  const std::string typed(user);
  if (auto checked = check_typed_users({&typed, 1}, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  return user_id_of(backend, user, ids_given);
}

Expected<std::string, CliError> named_or_active_user_id(CommandContext& context) {
  // The `id` flag describes typed arguments only, hence the fixed false.
  if (context.args.empty()) return typed_user_id(context.backend(), context.active_user, false);
  return typed_user_id(context.backend(), context.args.front(), context.options.flag(kId));
}

}  // namespace vell
