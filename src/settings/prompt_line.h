// The prompts of the authorization flow: a question on the output stream,
// one line of answer from the input stream.
#pragma once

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

}  // namespace vell
