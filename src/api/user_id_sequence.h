// Turning a command's user arguments into ids, one step at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "core/expected.h"

namespace vell {

// The state of the sequence: the arguments still to resolve, whether they are
// ids already (the command's `id` flag), the backend and the first failure.
struct UserIdSequence {
  UserIdSequence(HttpBackend& backend, bool ids_given, std::vector<std::string> users)
      : backend(backend), ids_given(ids_given), users(std::move(users)) {}

  HttpBackend& backend;
  bool ids_given;
  std::vector<std::string> users;
  std::size_t next = 0;
  std::optional<ApiError> failure;
};

// The id of the next argument (resolve_user_id with the backend's app-only
// GET), or nothing when the sequence has ended: no argument is left, or this
// argument failed, whose error then fills `failure`. Arguments after a
// failing one are never looked up.
std::optional<std::string> next_user_id(UserIdSequence& sequence);

// All ids in argument order, or the first failure.
Expected<std::vector<std::string>, ApiError> resolve_user_ids(HttpBackend& backend, bool ids_given,
                                                              std::vector<std::string> users);

}  // namespace vell
