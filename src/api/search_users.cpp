#include "api/search_users.h"

#include <optional>
#include <string>

#include "api/page_continuation.h"
#include "api/request_fields.h"
#include "api/retry.h"
#include "records/record_ids.h"

namespace vell {

Expected<std::vector<UserRecord>, ApiError> search_users(HttpBackend& backend,
                                                         std::string_view query) {
  Params params = {{"query", std::string(query)}, {"max_results", "100"}};
  for (auto& pair : user_lookup_fields()) params.push_back(std::move(pair));

  std::vector<UserRecord> users;
  std::optional<std::vector<std::string>> last_ids;
  PageContinuation continuation("next_token");
  while (true) {
    auto page = get_with_retry(backend, "/2/users/search", params);
    if (!page) return Unexpected(std::move(page).error());
    std::vector<UserRecord> found = normalize_users(*page);
    if (found.empty()) return users;
    std::vector<std::string> ids = record_ids(found);
    if (last_ids && *last_ids == ids) return users;
    for (auto& user : found) users.push_back(std::move(user));
    last_ids = std::move(ids);
    if (!continuation.next(*page, params)) return users;
  }
}

}  // namespace vell
