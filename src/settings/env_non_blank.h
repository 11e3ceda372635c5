// Answers of the authorization flow given through the environment.
#pragma once

#include <optional>
#include <string>

namespace vell {

// The variable's value; none when it is unset or not valid UTF-8.
std::optional<std::string> environment_text(const char* name);

// The value unchanged when it holds something besides Unicode white space;
// none when it is absent or blank.
std::optional<std::string> env_non_blank(std::optional<std::string> value);

}  // namespace vell
