// The user name of a new account when the service names none.
#pragma once

#include <string>

namespace vell {

// "authorized_user"
std::string fallback_username();

}  // namespace vell
