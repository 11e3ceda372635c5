/*
 * Resolves user arguments to ids in order, keeping the position and the first failure in the
 * sequence so that a caller can take one id at a time; resolve_user_ids drains the same sequence
 * in one go.
 */
#include "api/user_id_sequence.h"

#include "api/user_lookup.h"

namespace vell {

std::optional<std::string> next_user_id(UserIdSequence& sequence) {
  // A stored failure ends the sequence for good: later calls return nothing and send no request.
  if (sequence.failure || sequence.next >= sequence.users.size()) return std::nullopt;
  const std::string& user = sequence.users[sequence.next++];
  const GetFn get = [](HttpBackend& backend, std::string_view path, Params params) {
    return backend.get_bearer(path, std::move(params));
  };
  auto id = resolve_user_id(sequence.backend, get, user, sequence.ids_given);
  if (!id) {
    sequence.failure = std::move(id).error();
    return std::nullopt;
  }
  return std::move(id).value();
}

Expected<std::vector<std::string>, ApiError> resolve_user_ids(HttpBackend& backend, bool ids_given,
                                                              std::vector<std::string> users) {
  UserIdSequence sequence(backend, ids_given, std::move(users));
  std::vector<std::string> ids;
  while (auto id = next_user_id(sequence)) ids.push_back(std::move(*id));
  // next_user_id returns nothing both at the end and on an error, so only `failure` tells them
  // apart.
  if (sequence.failure) return Unexpected(std::move(*sequence.failure));
  return ids;
}

}  // namespace vell
