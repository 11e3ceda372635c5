/*
 * Turns typed users and posts into text fit for request paths, in two stages: checks that send
 * nothing, then look-ups that may. Failures come back as a CliError, holding an InputError about
 * the typed text or an ApiError from the request side. named_or_active_user_id runs both stages
 * for one user, while check_typed_users and nonempty_user_id can be called separately by commands
 * that take several.
 */
#include "commands/ids.h"

#include <algorithm>

#include "api/bearer_requests.h"
#include "api/current_user.h"
#include "api/url.h"
#include "api/user_lookup.h"
#include "cli/option_names.h"
#include "core/ascii.h"
#include "records/names.h"

namespace vell {

std::string tweet_path(std::string_view id) { return "/2/tweets/" + path_segment(id); }

Expected<void, CliError> check_tweet_ids(const std::vector<std::string>& ids) {
  if (std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); })) {
    return Unexpected<CliError>(InputError{"Tweet id must not be empty"});
  }
  return {};
}

Expected<void, CliError> check_typed_users(std::span<const std::string> users, bool ids_given) {
  for (const std::string& user : users) {
    // No '@' is stripped under ids_given, so "@12" is refused here, yet passes as a screen name
    // without the flag.
    if (ids_given && !is_ascii_digits(user)) {
      return Unexpected<CliError>(InputError{"User id must be a number: '" + user + "'"});
    }
    if (!ids_given && strip_at(user).empty()) {
      return Unexpected<CliError>(InputError{"Screen name must not be empty"});
    }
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

CliError lookup_failure(LookupError error) {
  if (ApiError* failed = std::get_if<ApiError>(&error)) return std::move(*failed);
  // std::get throws on any alternative but NotFound, so a further one added to LookupError needs
  // its own branch above this line.
  const NotFound& missing = std::get<NotFound>(error);
  const char* what = missing.kind == NotFound::Kind::User ? "user" : "list";
  return InputError{std::string("Could not find ") + what + " '" + missing.typed + "'"};
}

Expected<std::string, CliError> nonempty_user_id(HttpBackend& backend, std::string_view user,
                                                 bool is_id) {
  // Repeated here because the active user's name arrives without passing through
  // check_typed_users.
  if (!is_id && strip_at(user).empty()) {
    return Unexpected<CliError>(InputError{"Screen name must not be empty"});
  }
  auto id = resolve_user_id(backend, get_bearer, user, is_id);
  if (!id) return Unexpected(lookup_failure(std::move(id).error()));
  if (id->empty()) {
    return Unexpected<CliError>(
        InputError{"Could not find the id of user '" + std::string(user) + "'"});
  }
  return std::move(id).value();
}

Expected<std::string, CliError> named_or_active_user_id(CommandContext& context) {
  if (context.args.empty()) return nonempty_user_id(context.backend(), context.active_user, false);
  const bool ids_given = context.options.flag(kId);
  // The span covers the first argument alone; later arguments are left unchecked.
  if (auto checked = check_typed_users({&context.args.front(), 1}, ids_given); !checked) {
    return Unexpected(std::move(checked).error());
  }
  return nonempty_user_id(context.backend(), context.args.front(), ids_given);
}

}  // namespace vell
