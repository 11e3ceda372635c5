// UTF-8 checks and the Unicode white-space trimming used on texts from the
// environment, the service and the stream.
#pragma once

#include <string>
#include <string_view>

namespace vell {

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes as UTF-8 with every ill-formed sequence replaced by U+FFFD (one
// replacement per maximal ill-formed subpart).
std::string utf8_lossy(std::string_view bytes);

// The text without Unicode White_Space characters at both ends. Bytes that are
// not well-formed UTF-8 count as non-space.
std::string_view trim_white_space(std::string_view text);

// Empty after trimming Unicode white space.
bool is_blank(std::string_view text);

}  // namespace vell
