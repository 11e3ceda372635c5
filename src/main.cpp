#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/entry.h"

int main(int argc, char** argv) {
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
  const int status =
      vell::run_vell(std::vector<std::string>(argv, argv + argc), vell::ServiceBases{}, console);
  (void)out.flush();
#ifdef VELL_FAST_EXIT
  // Both streams are flushed and every file of the run was closed inside its
  // command: what the normal exit would still do is free memory and run the
  // libraries' clean-up, which ending the process makes moot.
  std::_Exit(status);
#endif
  return status;
}
