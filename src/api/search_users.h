// The users that match a search text, read page by page.
#pragma once

#include <string_view>
#include <vector>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "core/expected.h"
#include "records/normalize.h"

namespace vell {

// Signed reads of "/2/users/search", 100 users to a page, following
// "meta"."next_token" under the key "next_token". Paging stops at a page
// without users, at a page whose user ids equal those of the page before (the
// service repeats its last page; that page is left out), when no token comes
// back, or after 51 pages. The first failing page ends the call with its error.
Expected<std::vector<UserRecord>, ApiError> search_users(HttpBackend& backend,
                                                         std::string_view query);

}  // namespace vell
