// The name of the account a run acts for, as the settings store it.
#pragma once

#include <string>

#include "settings/rc_data.h"

namespace vell {

// The user name of `default_profile`, copied as stored (an empty one
// included); "unknown" when the settings name no active account.
std::string active_user_name(const RcData& settings);

}  // namespace vell
