/*
 * Passes the arguments and the build's VELL_FAST_EXIT choice to run_program.
 */
#include "runner/program.h"

int main(int argc, char** argv) {
#ifdef VELL_FAST_EXIT
  constexpr bool kEndAtOnce = true;
#else
  constexpr bool kEndAtOnce = false;
#endif
  return vell::run_program(argc, argv, vell::ServiceBases{}, kEndAtOnce);
}
