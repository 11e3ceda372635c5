// The program's entry as a function, so that tests can run it whole with the
// service bases pointed at a loopback fake. `main` calls it with the
// process's arguments, the fixed bases and the standard streams: the command
// scripts are read, the command line parsed (help, version and usage errors
// answered), the settings path chosen, the command run (runner/run_command.h)
// and its error reported.
#pragma once

#include <string>
#include <vector>

#include "api/service_bases.h"
#include "core/console.h"
#include "output/clock.h"

namespace vell {

// argv: the process arguments as given (argv[0] included, bytes as they are).
// Returns the exit status: 0, 1 or 2. The printers read `clock` (tests fix it).
int run_vell(const std::vector<std::string>& argv, const ServiceBases& bases, Console& console,
             const Clock& clock = system_clock());

}  // namespace vell
