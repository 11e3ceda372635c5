/*
 * Looks users up over the API, singly by name or id and in batches of ids. resolve_user_id builds
 * on fetch_user to turn a name into an id, while users_by_ids sends its own requests. Each request
 * goes through with_retry, and its answer becomes records through normalize_users.
 */
#include "api/user_lookup.h"

#include <algorithm>

#include "api/api_response.h"
#include "api/bearer_requests.h"
#include "api/request_fields.h"
#include "api/url.h"
#include "records/names.h"
#include "records/record_ids.h"

namespace vell {
namespace {

constexpr std::size_t kUsersPerBatch = 100;

}  // namespace

Expected<UserRecord, LookupError> fetch_user(HttpBackend& backend, const GetFn& get,
                                             std::string_view user, bool is_id) {
  const std::string path = is_id ? "/2/users/" + path_segment(user)
                                 : "/2/users/by/username/" + path_segment(strip_at(user));
  auto answer = with_retry(backend, get, path, user_lookup_fields());
  if (!answer) return Unexpected<LookupError>(std::move(answer).error());
  // Comes before the records are read, so that the service's own messages win over the plain
  // NotFound below.
  if (auto failure = errors_without_data(*answer)) {
    return Unexpected<LookupError>(std::move(*failure));
  }
  std::vector<UserRecord> users = normalize_users(*answer);
  // A null record counts as no user. The empty test must come first, because front() needs an
  // element.
  if (users.empty() || users.front().is_null()) {
    return Unexpected<LookupError>(NotFound{NotFound::Kind::User, std::string(user)});
  }
  return std::move(users.front());
}

Expected<std::string, LookupError> resolve_user_id(HttpBackend& backend, const GetFn& get,
                                                   std::string_view user, bool is_id) {
  // An id is passed on as typed, with no look at its digits.
  if (is_id) return std::string(user);
  auto record = fetch_user(backend, get, user, false);
  if (!record) return Unexpected(std::move(record).error());
  std::optional<std::string> id = decimal_id(*record);
  if (!id) {
    return Unexpected<LookupError>(NotFound{NotFound::Kind::User, std::string(user)});
  }
  return std::move(*id);
}

Expected<std::vector<UserRecord>, ApiError> users_by_ids(HttpBackend& backend,
                                                         const std::vector<std::string>& ids) {
  std::vector<UserRecord> users;
  // 250 ids make three requests, for the indexes 0 to 99, 100 to 199 and 200 to 249.
  for (std::size_t start = 0; start < ids.size(); start += kUsersPerBatch) {
    const std::size_t end = std::min(ids.size(), start + kUsersPerBatch);
    std::string joined;
    for (std::size_t i = start; i < end; ++i) {
      if (i > start) joined += ',';
      joined += ids[i];
    }
    Params params = {{"ids", std::move(joined)}};
    for (auto& pair : user_lookup_fields()) params.push_back(std::move(pair));
    auto answer = with_retry(backend, get_bearer, "/2/users", std::move(params));
    // One failing batch ends the call, and the users of the batches before it are dropped.
    if (!answer) return Unexpected(std::move(answer).error());
    for (auto& user : normalize_users(*answer)) users.push_back(std::move(user));
  }
  return users;
}

}  // namespace vell
