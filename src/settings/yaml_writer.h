// Writing the settings records as the settings file's YAML text.
#pragma once

#include <cstddef>
#include <string>

#include "core/expected.h"
#include "settings/rc_data.h"

namespace vell {

// The text of a settings file, and the number of YAML nodes it holds
// (scalars, sequences and mappings), as a read counts them.
struct RcText {
  std::string text;
  std::size_t nodes = 0;
};

// The whole text of the settings file: `configuration`, then `profiles`, every
// Credentials with its six keys; a text is quoted whenever it could read back
// as anything but itself. The error is the YAML writer's text.
Expected<RcText, std::string> render_rc_text(const RcData& data);

}  // namespace vell
