// How plain YAML scalars resolve: the reader names a value by its kind in
// error texts, and the writer quotes every text that a reader could take for
// something other than that very text.
#pragma once

#include <string>
#include <string_view>

namespace vell {

// A scalar as error messages name it: "unit value", "boolean `true`",
// "integer `12`", "floating point `1.5`", or "string" without the text.
std::string describe_scalar(std::string_view value, bool plain, std::string_view tag);

// "~", "null", "Null", "NULL" (and, when `empty_too`, the empty text).
bool is_null_word(std::string_view value, bool empty_too);

// True when `text` may be written as a plain scalar in block context and
// read back, by this program or any YAML 1.1 or 1.2 reader, as that text.
bool plain_is_safe(std::string_view text);

}  // namespace vell
