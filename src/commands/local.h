// The commands that touch neither the network nor the settings file: `ruler`
// (a 280-character ruler, optionally indented) and `version`. Their rows are
// local_commands() (commands/command_rows.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/console.h"

namespace vell {

// Writes the version (the project's, given by the build) and a line feed; a failed write is
// ignored. Also the answer to the root's version flag.
void show_version(OutputStream& out);

// The number of blanks that an `indent` value asks for: parse_count of it,
// 0 when it is unset or unreadable.
std::uint64_t parse_indent(const std::optional<std::string>& value);

}  // namespace vell
