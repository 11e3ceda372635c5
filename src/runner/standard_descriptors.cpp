#include "runner/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace vell {

namespace {

bool is_closed(int descriptor) { return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

// The lowest of descriptors 0, 1 and 2 that is closed; -1 when all are open.
int lowest_closed() {
  for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (is_closed(descriptor)) return descriptor;
  }
  return -1;
}

// How /dev/null is opened in the place of a closed descriptor. Standard
// output is opened for reading only: it stays taken, and yet its first
// write fails with EBADF, as the write to the closed descriptor would have,
// so that output asked for and lost is the run's failure. A closed standard
// error takes what is written to it quietly, and standard input reads as
// end of input.
int mode_for(int descriptor) { return descriptor == STDERR_FILENO ? O_WRONLY : O_RDONLY; }

}  // namespace

void ensure_standard_descriptors() {
  // open() takes the lowest free descriptor, so each open fills the lowest
  // closed one of the three; at most three opens fill them all. Without
  // O_CLOEXEC, as standard descriptors are, so that a child (the browser
  // opener) has them too.
  for (int closed = lowest_closed(); closed != -1; closed = lowest_closed()) {
    const int opened = ::open("/dev/null", mode_for(closed));
    if (opened == -1) {
      if (errno == EINTR) continue;
      return;
    }
    if (opened != closed) {
      (void)::close(opened);
      return;
    }
  }
}

}  // namespace vell
