/*
 * Leaves the whole decision, set or not, to ParsedOptions::text.
 */
#include "runner/string_option.h"

namespace vell {

std::optional<std::string> string_option(const ParsedOptions& options, OptionName name) {
  return options.text(name);
}

}  // namespace vell
