// Response bodies converted to UTF-8 from the charset their Content-Type names.
#pragma once

#include <string>
#include <string_view>

namespace vell {

// The body converted to UTF-8 from the charset named in `content_type`
// (UTF-8 when none is named or the name is unknown); byte sequences that do
// not decode become U+FFFD.
std::string decode_body_text(std::string_view body, std::string_view content_type);
// The same for a body handed over: a UTF-8 body that is well-formed comes
// back as it is, checked in place and never copied.
std::string take_body_text(std::string body, std::string_view content_type);

// The charset parameter of a Content-Type value, or empty.
std::string content_type_charset(std::string_view content_type);

}  // namespace vell
