// The account the run acts for, as the service knows it.
#pragma once

#include <string>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "core/expected.h"
#include "records/normalize.h"

namespace vell {

// The authenticated user from a signed read of "/2/users/me" (by the retry
// rule); JSON null when the answer holds no user. When that read fails with
// a 503 status, one signed read of "/1.1/account/verify_credentials.json"
// stands in for it, and its failure is the result.
Expected<UserRecord, ApiError> fetch_current_user(HttpBackend& backend);

// The id of that user; the empty text when the answer holds none.
Expected<std::string, ApiError> current_user_id(HttpBackend& backend);

}  // namespace vell
