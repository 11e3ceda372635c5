// The program's JSON value: nlohmann's json, objects kept in sorted key order.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace vell {
using Json = nlohmann::json;

// The deepest nesting of arrays and objects that parse_json accepts. Real
// answers nest a dozen levels; copying, comparing and printing a value recurse
// once per level, so a deeper text could exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// The one JSON value of `text` (white space around it allowed), or a
// discarded value when the text is not one, or nests deeper than
// kMaxJsonDepth. The parse of every text that comes from the service.
Json parse_json(std::string_view text);
}  // namespace vell
