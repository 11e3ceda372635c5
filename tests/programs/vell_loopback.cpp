// The program as `main` starts it, but with every service base on the
// address in VELL_LOOPBACK_BASE (a loopback fake of the service), for the
// tests that must run it as a process of its own: signals, closed pipes,
// outputs that cannot be written. Built only with the tests; the installed
// vell has no way to change its bases.
#include <cstdio>
#include <cstdlib>

#include "runner/program.h"

int main(int argc, char** argv) {
  const char* base = std::getenv("VELL_LOOPBACK_BASE");
  if (base == nullptr || *base == '\0') {
    std::fputs("vell_loopback: VELL_LOOPBACK_BASE names no address\n", stderr);
    return 2;
  }
  return vell::run_program(argc, argv, vell::ServiceBases{base, base, base}, false);
}
