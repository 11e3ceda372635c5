// What a run starts from: the active account's tokens, with the bearer token
// chosen for them, and the run's backend built around them.
#pragma once

#include <optional>
#include <string>

#include "api/http_backend.h"
#include "api/service_bases.h"
#include "settings/rc_data.h"

namespace vell {

// VELL_BEARER_TOKEN, else QUIB_BEARER_TOKEN, else the stored token as it is.
// A variable counts only when it is set, valid UTF-8 and not blank; its value
// is used exactly as set.
std::optional<std::string> choose_bearer_token(const std::optional<std::string>& stored);

// The run's HTTP client and backend for the account (HttpBackend::open).
Expected<HttpBackend, ApiError> open_run_backend(const ServiceBases& bases,
                                                 const Credentials& account);

}  // namespace vell
