// UTF-8 checks and Unicode white space, for the script parser and the
// command line. Invalid byte sequences are never white space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vell {

bool is_valid_utf8(std::string_view text);

// Unicode White_Space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool is_white_space(char32_t code_point);

// The text without Unicode white space at its start, its end, or both.
std::string_view trim_white_space(std::string_view text);
std::string_view trim_leading_white_space(std::string_view text);
std::string_view trim_trailing_white_space(std::string_view text);

// The pieces between runs of Unicode white space; empty pieces dropped.
std::vector<std::string> split_white_space(std::string_view text);

}  // namespace vell
