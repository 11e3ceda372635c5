#include "settings/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vell {

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

Expected<FileLock, int> lock_file(const std::string& path, std::optional<FileOwner> owner) {
  // flock(2) needs no write access, so a lock file that we may only read
  // still serves. Not blocking at the open keeps a FIFO put there from
  // hanging us; not following a link keeps us from creating a file where
  // someone else's link points.
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  bool created = true;
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    fd = ::open(path.c_str(), kFlags);
  }
  if (fd < 0) return Unexpected(errno);
  FileLock lock(fd);
  if (created && owner && (owner->uid != ::geteuid() || owner->gid != ::getegid())) {
    (void)::fchown(fd, owner->uid, owner->gid);
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return Unexpected(errno);
  }
  return lock;
}

}  // namespace vell
