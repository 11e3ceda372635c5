// The answers of the authorization flow: a question on the output stream and
// one line of answer from the input stream, or a value that the environment
// gives instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"

namespace vell {

// Writes "{prompt} " and flushes, then reads one line. End of input gives
// the empty text. Every CR and LF at the end of the line is removed; other
// white space stays. A failed write or read is CliError Io, and so is a line
// that is not UTF-8 ("stream did not contain valid UTF-8").
Expected<std::string, CliError> prompt_line(OutputStream& out, InputStream& in,
                                            std::string_view prompt);

// The same for a secret: where the input is a terminal, the answer is not
// shown as it is typed.
Expected<std::string, CliError> prompt_secret_line(OutputStream& out, InputStream& in,
                                                   std::string_view prompt);

// The variable's value; none when it is unset or not valid UTF-8.
std::optional<std::string> environment_text(const char* name);

// The value unchanged when it holds something besides Unicode white space;
// none when it is absent or blank.
std::optional<std::string> env_non_blank(std::optional<std::string> value);

}  // namespace vell
