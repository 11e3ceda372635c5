// What a run starts from: the active account's credentials and the bearer
// token chosen for it.
#pragma once

#include <optional>
#include <string>

#include "settings/rc_data.h"

namespace vell {

// The credentials that `default_profile` names, looked up byte for byte
// (no case folding, no abbreviation); none when the pair names no entry.
std::optional<Credentials> find_active_credentials(const RcData& settings);

// VELL_BEARER_TOKEN, else QUIB_BEARER_TOKEN, else the stored token as it is.
// A variable counts only when it is set, valid UTF-8 and not blank; its value
// is used exactly as set.
std::optional<std::string> choose_bearer_token(const std::optional<std::string>& stored);

}  // namespace vell
