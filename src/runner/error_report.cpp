#include "runner/error_report.h"

#include "core/utf8.h"
#include "output/terminal_text.h"

namespace vell {

std::string error_program_name(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty() || !is_valid_utf8(argv.front())) return "vell";
  return argv.front();
}

int report_error(const CliError& error, std::string_view program, OutputStream& err) {
  // The name and the text are outside text (argv[0], the service's words, a
  // settings file's, the user's own): shown escaped, on one line.
  (void)err.write(terminal_line(std::string(program) + ": " + error_display_text(error)) + "\n");
  // The hints follow the statuses the service answered with, never the
  // digits of a text (a typed name, or the service's message that echoes it).
  if (const ApiError* api = std::get_if<ApiError>(&error); api != nullptr && api->answered(429)) {
    const bool also_refused = api->answered(403);
    (void)err.write(std::string(also_refused ? kPermissionAndRateLimitHint : kRateLimitHint) +
                    "\n");
  }
  return 1;
}

}  // namespace vell
