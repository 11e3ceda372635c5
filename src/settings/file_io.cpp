#include "settings/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace vell {

namespace {

constexpr std::size_t kBufferSize = 8192;
constexpr int kMaxLinkHops = 40;

Unexpected<FileFailure> failure(FileFailure::Stage stage, int error_number) {
  return Unexpected(FileFailure{stage, IoError::from_errno(error_number), {}});
}

// Closes a descriptor when it goes out of scope unless released first.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the result of close(2).
  int close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

Expected<void, IoError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size() < kBufferSize ? bytes.size() : kBufferSize;
    ssize_t written = ::write(fd, bytes.data(), chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Unexpected(IoError::from_errno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::string join(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  std::string joined(directory);
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

void sync_directory(const std::string& directory) {
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a directory; the rename stands anyway
  ::close(fd);
}

Expected<void, FileFailure> write_in_place(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return failure(FileFailure::Stage::Open, errno);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  if (auto written = write_all(fd.get(), bytes); !written) {
    return Unexpected(FileFailure{FileFailure::Stage::Io, written.error(), {}});
  }
  if (fd.close() != 0) return failure(FileFailure::Stage::Io, errno);
  return {};
}

}  // namespace

std::string_view file_name_of(std::string_view path) {
  if (path.empty() || path.back() == '/') return {};
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..") return {};
  return name;
}

std::string parent_of(std::string_view path) {
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

Expected<std::string, int> resolve_links(const std::string& path) {
  std::string current = path;
  for (int hops = 0;; ++hops) {
    struct stat status;
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    if (hops == kMaxLinkHops) return Unexpected(ELOOP);
    std::vector<char> target(static_cast<std::size_t>(status.st_size) + 1 > 256
                                 ? static_cast<std::size_t>(status.st_size) + 1
                                 : 256);
    ssize_t length;
    for (;;) {
      length = ::readlink(current.c_str(), target.data(), target.size());
      if (length < 0) return Unexpected(errno);
      if (static_cast<std::size_t>(length) < target.size()) break;
      target.resize(target.size() * 2);
    }
    std::string link(target.data(), static_cast<std::size_t>(length));
    if (link.empty()) return Unexpected(ENOENT);
    current = link.front() == '/' ? link : join(parent_of(current), link);
  }
}

Expected<std::string, FileFailure> read_whole_file(const std::string& path, std::size_t limit) {
  // Not blocking at the open keeps a FIFO without a writer from hanging us.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return failure(FileFailure::Stage::Open, errno);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  struct stat status;
  if (::fstat(fd.get(), &status) != 0) return failure(FileFailure::Stage::Io, errno);
  if (S_ISDIR(status.st_mode)) return failure(FileFailure::Stage::Io, EISDIR);
  const auto too_long = [] { return Unexpected(FileFailure{FileFailure::Stage::TooLong, {}, {}}); };
  if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > limit)
    return too_long();
  std::string bytes;
  // A regular file is read into one buffer of its size, not into a growing
  // one that holds up to twice as much on the way.
  if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[kBufferSize];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failure(FileFailure::Stage::Io, errno);
    }
    if (got == 0) break;
    // A device or a growing file may go on past its size, or forever.
    if (static_cast<std::size_t>(got) > limit - bytes.size()) return too_long();
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

Expected<void, IoError> create_directories(const std::string& directory) {
  for (std::size_t end = 0; end != std::string::npos;) {
    end = directory.find('/', end + 1);
    std::string prefix = directory.substr(0, end);
    if (prefix.empty() || prefix.back() == '/') continue;
    struct stat status;
    if (::stat(prefix.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) continue;
      return Unexpected(IoError::from_errno(ENOTDIR));
    }
    if (errno != ENOENT) return Unexpected(IoError::from_errno(errno));
    if (::mkdir(prefix.c_str(), 0777) == 0) continue;
    int error = errno;
    if (error == EEXIST && ::stat(prefix.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
      continue;
    return Unexpected(IoError::from_errno(error));
  }
  return {};
}

Expected<void, FileFailure> replace_file(const std::string& path, std::string_view bytes) {
  auto target = resolve_links(path);
  if (!target) return failure(FileFailure::Stage::Open, target.error());

  struct stat old;
  bool exists = ::lstat(target->c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return failure(FileFailure::Stage::Open, errno);
  if (exists && S_ISDIR(old.st_mode)) return failure(FileFailure::Stage::Open, EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return write_in_place(*target, bytes);
  // The rename needs only the directory's rights; a file that we may not
  // write (judged by the effective ids, so root keeps its rights) is refused
  // here, before any change, as an open for writing would refuse it.
  if (exists && ::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0)
    return failure(FileFailure::Stage::Open, errno);

  std::string directory = parent_of(*target);
  std::string name(file_name_of(*target));
  const std::string pattern = join(directory, "." + name + ".tmp-XXXXXX");
  std::string temporary = pattern;
  Descriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) {
    return Unexpected(FileFailure{FileFailure::Stage::Open, IoError::from_errno(errno), pattern});
  }
  ::fcntl(fd.get(), F_SETFD, FD_CLOEXEC);

  auto give_up = [&](FileFailure::Stage stage, IoError error) {
    if (fd.get() >= 0) fd.close();
    ::unlink(temporary.c_str());
    return Unexpected(FileFailure{stage, std::move(error), pattern});
  };
  // The file holds secrets: 0600 whatever the umask, and whatever the old
  // file had.
  if (::fchmod(fd.get(), 0600) != 0)
    return give_up(FileFailure::Stage::Open, IoError::from_errno(errno));
  if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
    // Only the owner's name is kept; without the right to give it away the
    // file simply belongs to us.
    (void)::fchown(fd.get(), old.st_uid, old.st_gid);
  }
  if (auto written = write_all(fd.get(), bytes); !written) {
    return give_up(FileFailure::Stage::Io, written.error());
  }
  if (::fsync(fd.get()) != 0) return give_up(FileFailure::Stage::Io, IoError::from_errno(errno));
  if (fd.close() != 0) return give_up(FileFailure::Stage::Io, IoError::from_errno(errno));
  if (::rename(temporary.c_str(), target->c_str()) != 0)
    return give_up(FileFailure::Stage::Replace, IoError::from_errno(errno));
  sync_directory(directory);
  return {};
}

}  // namespace vell
