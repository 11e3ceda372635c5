/*
 * A variable holding only spaces gets through environment_text as it is and becomes none in
 * env_non_blank.
 */
#include "settings/env_non_blank.h"

#include <cstdlib>

#include "core/utf8.h"

namespace vell {

std::optional<std::string> environment_text(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> env_non_blank(std::optional<std::string> value) {
  if (!value || is_blank(*value)) return std::nullopt;
  return value;
}

}  // namespace vell
