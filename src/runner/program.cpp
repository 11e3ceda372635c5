#include "runner/program.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/console.h"
#include "runner/entry.h"
#include "runner/standard_descriptors.h"

namespace vell {
namespace {

// Every file of the run was closed inside its command: what a normal exit
// would still do is free memory, close the connection and run the
// libraries' clean-up, which ending the process makes moot.
[[noreturn]] void end_now(Console& console, int status) {
  (void)console.out.flush();
  (void)console.err.flush();
  std::_Exit(status);
}

}  // namespace

int run_program(int argc, char** argv, const ServiceBases& bases, bool end_at_once) {
  // Before anything opens a file: a closed standard descriptor must not be
  // taken by the settings file or a socket.
  ensure_standard_descriptors();
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // Standard output goes out in blocks; standard error at once, after what
  // standard output holds, and a prompt's answer is read only once its
  // question is out.
  BufferedFdOutputStream out(STDOUT_FILENO);
  FdOutputStream err(STDERR_FILENO);
  err.tie(&out);
  FdInputStream in(STDIN_FILENO);
  in.tie(&out);
  Console console{out, err, in};
  if (end_at_once) console.end_process = end_now;
  const int status = run_vell(std::vector<std::string>(argv, argv + argc), bases, console);
  (void)out.flush();
  if (end_at_once) end_now(console, status);
  return status;
}

}  // namespace vell
