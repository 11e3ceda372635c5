#include "runner/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vell {

namespace {

bool is_closed(int descriptor) { return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

bool any_standard_closed() {
  return is_closed(STDIN_FILENO) || is_closed(STDOUT_FILENO) || is_closed(STDERR_FILENO);
}

}  // namespace

void ensure_standard_descriptors() {
  // open() takes the lowest free descriptor, so each open fills the lowest
  // closed one of the three; at most three opens fill them all. Without
  // O_CLOEXEC, as standard descriptors are, so that a child (the browser
  // opener) has them too.
  while (any_standard_closed()) {
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened == -1) {
      if (errno == EINTR) continue;
      return;
    }
    if (opened > STDERR_FILENO) {
      (void)::close(opened);
      return;
    }
  }
}

}  // namespace vell
