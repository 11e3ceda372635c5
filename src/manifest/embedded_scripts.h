// The six command scripts, compiled into the program as text, in the order
// CLI, Delete, List, Search, Set, Stream.
#pragma once

#include <array>
#include <string_view>

namespace vell {

struct EmbeddedScript {
  std::string_view class_name;
  std::string_view text;
};

const std::array<EmbeddedScript, 6>& embedded_scripts();

}  // namespace vell
