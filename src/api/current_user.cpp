#include "api/current_user.h"

#include "api/request_fields.h"
#include "api/retry.h"
#include "api/signed_request.h"
#include "records/record_ids.h"

namespace vell {

Expected<UserRecord, ApiError> fetch_current_user(HttpBackend& backend) {
  auto answer = get_with_retry(backend, "/2/users/me", user_lookup_fields());
  if (!answer) {
    ApiError unavailable = std::move(answer).error();
    if (unavailable.status != 503) return Unexpected(std::move(unavailable));
    answer = send_signed(backend, "GET", "/1.1/account/verify_credentials.json", {});
    if (!answer) {
      ApiError error = std::move(answer).error();
      error.take_statuses(unavailable);
      return Unexpected(std::move(error));
    }
  }
  std::vector<UserRecord> users = normalize_users(*answer);
  return users.empty() ? Json(nullptr) : std::move(users.front());
}

Expected<std::string, ApiError> current_user_id(HttpBackend& backend) {
  auto user = fetch_current_user(backend);
  if (!user) return Unexpected(std::move(user).error());
  return object_id(*user).value_or(std::string());
}

}  // namespace vell
