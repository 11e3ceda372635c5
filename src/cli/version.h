// The `version` command and the root's version flag.
#pragma once

#include <string_view>

#include "core/console.h"

namespace vell {

inline constexpr std::string_view kVersion = "6.0.0";

// Writes the version and a line feed; a failed write is ignored.
void show_version(OutputStream& out);

}  // namespace vell
