#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/entry.h"
#include "runner/standard_descriptors.h"

#ifdef VELL_FAST_EXIT
namespace {

// Every file of the run was closed inside its command: what a normal exit
// would still do is free memory, close the connection and run the
// libraries' clean-up, which ending the process makes moot.
[[noreturn]] void end_now(vell::Console& console, int status) {
  (void)console.out.flush();
  (void)console.err.flush();
  std::_Exit(status);
}

}  // namespace
#endif

int main(int argc, char** argv) {
  // Before anything opens a file: a closed standard descriptor must not be
  // taken by the settings file or a socket.
  vell::ensure_standard_descriptors();
  std::signal(SIGPIPE, SIG_IGN);
  // Standard output goes out in blocks; standard error at once, after what
  // standard output holds, and a prompt's answer is read only once its
  // question is out.
  vell::BufferedFdOutputStream out(STDOUT_FILENO);
  vell::FdOutputStream err(STDERR_FILENO);
  err.tie(&out);
  vell::FdInputStream in(STDIN_FILENO);
  in.tie(&out);
  vell::Console console{out, err, in};
#ifdef VELL_FAST_EXIT
  console.end_process = end_now;
#endif
  const int status =
      vell::run_vell(std::vector<std::string>(argv, argv + argc), vell::ServiceBases{}, console);
  (void)out.flush();
#ifdef VELL_FAST_EXIT
  end_now(console, status);
#else
  return status;
#endif
}
