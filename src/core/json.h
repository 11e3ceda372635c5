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

// The one JSON value of `text` (white space around it allowed, nothing
// else), or a discarded value when the text is not one, or nests deeper than
// kMaxJsonDepth. The parse of every text that comes from the service.
Json parse_json(std::string_view text);

// nlohmann's strict SAX parse of the whole text into `handler`: whether the
// text was one JSON value and the handler went along. nlohmann's lexer takes
// a NUL byte for the end of the input, so that it would read `{"a":1}`, a
// NUL and anything after as the object; a NUL can stand nowhere in a JSON
// text, so a text that holds one is refused before any event is handed.
bool sax_parse_json(std::string_view text, nlohmann::json_sax<Json>& handler);
}  // namespace vell
