// Text from the service shown on a terminal: control characters that a
// terminal would act on are written as visible escapes instead.
#pragma once

#include <string>
#include <string_view>

namespace vell {

// `text` with ESC and the other C0 controls except line feed and tab, DEL,
// and the C1 controls (U+0080 to U+009F, and stray bytes 0x80 to 0x9F that
// belong to no UTF-8 sequence) replaced by "\x" and two lowercase hex digits:
// ESC becomes \x1b, U+009B becomes \x9b. Everything else, backslashes
// included, is kept, so applying it twice changes nothing more. CSV output
// keeps the exact text and does not use this.
std::string terminal_text(std::string_view text);

// `text` for one line of an error report on standard error: as
// terminal_text, and also carriage return and line feed written as the two
// characters "\r" and "\n", so that the text can neither move the cursor
// nor start a line of its own. Tab is kept. The line feed that ends the line
// is added by the caller, after this.
std::string terminal_line(std::string_view text);

}  // namespace vell
