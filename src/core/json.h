// The program's JSON value: nlohmann's json, objects kept in sorted key order.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/expected.h"

namespace vell {
using Json = nlohmann::json;

// The deepest nesting of arrays and objects that parse_json accepts. Real
// answers nest a dozen levels; copying, comparing and printing a value recurse
// once per level, so a deeper text could exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Why a text gives no JSON value.
enum class JsonFault {
  NotJson,  // not one JSON value (white space around it allowed)
  TooDeep,  // arrays and objects nested deeper than kMaxJsonDepth
};

// "nested deeper than the limit of 512 levels": the words that name
// JsonFault::TooDeep in the errors of the readers of answers.
std::string json_too_deep_text();

// The one JSON value of `text` (white space around it allowed, nothing
// else), or why there is none. The text is read in order and the read stops
// at the first level past kMaxJsonDepth: such a text is TooDeep, whatever
// follows. The parse of every text that comes from the service.
Expected<Json, JsonFault> read_json(std::string_view text);

// The value of read_json, or a discarded value for either fault.
Json parse_json(std::string_view text);

// nlohmann's strict SAX parse of the whole text into `handler`: whether the
// text was one JSON value and the handler went along. nlohmann's lexer takes
// a NUL byte for the end of the input, so that it would read `{"a":1}`, a
// NUL and anything after as the object; a NUL can stand nowhere in a JSON
// text, so a text that holds one is refused before any event is handed.
bool sax_parse_json(std::string_view text, nlohmann::json_sax<Json>& handler);
}  // namespace vell
