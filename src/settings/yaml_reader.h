// Reading the settings file's YAML text into its records.
#pragma once

#include <string>
#include <string_view>

#include "core/expected.h"
#include "settings/rc_data.h"

namespace vell {

// The records held by `text`, or the reason it cannot be read: the text
// shown after "YAML parse error: ", e.g.
// "configuration: invalid type: unit value, expected struct Configuration at line 1 column 16".
Expected<RcData, std::string> parse_rc_text(std::string_view text);

}  // namespace vell
