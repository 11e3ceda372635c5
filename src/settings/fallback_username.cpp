/*
 * Supplies one fixed name that depends on no input.
 */
#include "settings/fallback_username.h"

namespace vell {

std::string fallback_username() { return "authorized_user"; }

}  // namespace vell
