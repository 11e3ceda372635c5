#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "runner/entry.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv, argv + argc);
  vell::FdOutputStream out(STDOUT_FILENO);
  vell::FdOutputStream err(STDERR_FILENO);
  vell::FdInputStream in(STDIN_FILENO);
  vell::Console console{out, err, in};
  return vell::run_vell(arguments, vell::ServiceBases{}, console);
}
