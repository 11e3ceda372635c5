// UTF-8 checks and the Unicode white-space trimming used on texts from the
// environment, the service and the stream.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vell {

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes as UTF-8 with every ill-formed sequence replaced by U+FFFD (one
// replacement per maximal ill-formed subpart).
std::string utf8_lossy(std::string_view bytes);
// The same for bytes handed over: well-formed text comes back as it is,
// checked in place and never copied.
std::string utf8_lossy_owned(std::string bytes);

// The text without Unicode White_Space characters at both ends. Bytes that are
// not well-formed UTF-8 count as non-space.
std::string_view trim_white_space(std::string_view text);

// One character read from UTF-8 text: its code point and its length in bytes.
// The length is 0 when the bytes are not a well-formed sequence.
struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;
};
// The character starting at byte `at` (which must lie inside `bytes`).
Utf8Char utf8_char_at(std::string_view bytes, std::size_t at);

// Appends the UTF-8 form of a code point (U+10FFFF at most; surrogates are
// the caller's to keep out).
void append_utf8(std::string& out, char32_t c);

// Whether the code point has the Unicode White_Space property.
bool is_white_space(char32_t c);

// Empty after trimming Unicode white space.
bool is_blank(std::string_view text);

// The text without Unicode White_Space characters at its end.
std::string_view trim_trailing_white_space(std::string_view text);

// The pieces between runs of Unicode white space, empty pieces dropped.
std::vector<std::string> split_white_space(std::string_view text);

}  // namespace vell
