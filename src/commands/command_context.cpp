/*
 * Reports a command path that no row serves; a failed write of the message is dropped, so the
 * status is 2 either way.
 */
#include "commands/command_context.h"

#include "commands/option_values.h"
#include "output/terminal_text.h"

namespace vell {

int answer_unsupported_path(std::span<const std::string> path, OutputStream& err) {
  (void)err.write("Unsupported command path '" + terminal_line(join_words(path)) +
                  "'. If this is a legacy alias, run `vell --help` to inspect available "
                  "commands.\n");
  return 2;
}

}  // namespace vell
