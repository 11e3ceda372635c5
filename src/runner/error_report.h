// The one error line (and rate-limit hint) that ends a failed run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/cli_error.h"
#include "core/console.h"

namespace vell {

// The name that heads error lines: argv[0] exactly as passed, or "vell"
// when there is none, it is empty, or it is not valid UTF-8.
std::string error_program_name(const std::vector<std::string>& argv);

// Writes "<program>: <text>\n" (the text of error_display_text), the program
// name and the text escaped as one terminal line (terminal_line), then the
// hint line of error_hint, if the error has one. Returns the exit status 1.
// Failed writes are ignored.
int report_error(const CliError& error, std::string_view program, OutputStream& err);

}  // namespace vell
