// What a run starts from: the active account's tokens, with the bearer token
// chosen for them, and the run's backend built around them.
#pragma once

#include "api/http_backend.h"
#include "api/service_bases.h"
#include "settings/rc_data.h"

namespace vell {

// The run's HTTP client and backend for the account (HttpBackend::open),
// signing with its consumer and token pairs. The bearer token it starts with
// is VELL_BEARER_TOKEN, else QUIB_BEARER_TOKEN, else the account's stored one
// as it is (none included); a variable counts only when it is set, valid
// UTF-8 and not blank, and its value is used exactly as set.
Expected<HttpBackend, ApiError> open_run_backend(const ServiceBases& bases,
                                                 const Credentials& account);

}  // namespace vell
