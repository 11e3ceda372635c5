// An exclusive lock on a lock file, the guard of a read-modify-write of a
// file that is replaced by rename: the replaced file's own inode changes at
// every save, so the lock lives on a file beside it that stays in place.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

#include "core/expected.h"

namespace vell {

// The lock, held until the object is destroyed (or the process ends).
class FileLock {
 public:
  explicit FileLock(int fd) : fd_(fd) {}
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  int fd_;
};

struct FileOwner {
  uid_t uid;
  gid_t gid;
};

// Opens the lock file at `path`, creating it with mode 0600 (given to
// `owner` where the system allows, so that a run as root leaves no lock
// that the file's owner cannot open), and waits for its exclusive flock(2).
// A symbolic link at `path` is refused (ELOOP). Fails with the error number.
Expected<FileLock, int> lock_file(const std::string& path, std::optional<FileOwner> owner);

}  // namespace vell
