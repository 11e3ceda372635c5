// ASCII case folding: 'A' to 'Z' mapped onto 'a' to 'z', every other byte
// (letters beyond ASCII and every byte of a multi-byte UTF-8 sequence
// included) left as it is.
#pragma once

#include <string>
#include <string_view>

namespace vell {

inline char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text is one or more of the ASCII digits '0' to '9', and
// nothing else.
bool is_ascii_digits(std::string_view text);

// A copy of the text with its ASCII capitals made small.
std::string ascii_lowercase(std::string_view text);

// Equal length, and equal bytes once both are ASCII-lowercased.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace vell
