// The whole process: what `main` does between its arguments and its exit
// status, so that the installed program and the tests' loopback build start
// the same way and differ only in their service bases.
#pragma once

#include "api/service_bases.h"

namespace vell {

// Makes sure of the standard descriptors, ignores SIGPIPE and SIGXFSZ (a
// write to a gone reader or past the file-size limit then fails with EPIPE or
// EFBIG, which the writer handles, instead of killing the process), sets up
// the standard streams and runs `run_vell`. With `end_at_once`, a command
// that succeeded ends the process as soon as its output is out
// (Console::end_process).
int run_program(int argc, char** argv, const ServiceBases& bases, bool end_at_once);

}  // namespace vell
