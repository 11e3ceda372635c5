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
  if (const auto hint = error_hint(error)) (void)err.write(std::string(*hint) + "\n");
  return 1;
}

}  // namespace vell
