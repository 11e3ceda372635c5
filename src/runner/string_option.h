// The text of a string option (`file`, `type`), when it was given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/parsed_options.h"

namespace vell {

// The option's text (an empty one included) when the command defines it and
// it is set; nothing otherwise.
std::optional<std::string> string_option(const ParsedOptions& options, OptionName name);

}  // namespace vell
