// The program as `main` starts it, but with every service base on the
// address in VELL_LOOPBACK_BASE (a loopback fake of the service), for the
// tests that must run it as a process of its own: signals, closed pipes.
// Built only with the tests; the installed vell has no way to change its
// bases.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/entry.h"
#include "runner/standard_descriptors.h"

int main(int argc, char** argv) {
  vell::ensure_standard_descriptors();
  const char* base = std::getenv("VELL_LOOPBACK_BASE");
  if (base == nullptr || *base == '\0') {
    std::fputs("vell_loopback: VELL_LOOPBACK_BASE names no address\n", stderr);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arguments(argv, argv + argc);
  vell::FdOutputStream out(STDOUT_FILENO);
  vell::FdOutputStream err(STDERR_FILENO);
  vell::FdInputStream in(STDIN_FILENO);
  vell::Console console{out, err, in};
  return vell::run_vell(arguments, vell::ServiceBases{base, base, base}, console);
}
