#include "core/console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "core/terminal_echo.h"

namespace vell {
namespace {

// How long a write waits for room, while a stop flag is watched, before it
// looks at the flag again.
constexpr int kWatchedWaitMillis = 100;

// Waits, without a time limit, until `fd` is ready for `events` (a
// descriptor left non-blocking that answered EAGAIN). An error or a hang-up
// shows in the read or write that follows.
Expected<void, IoError> wait_until_ready(int fd, short events) {
  pollfd watched{fd, events, 0};
  if (::poll(&watched, 1, -1) < 0 && errno != EINTR) return Unexpected(IoError::from_errno(errno));
  return {};
}

}  // namespace

Expected<void, IoError> finish_output(OutputStream& out) {
  (void)out.flush();
  const std::optional<IoError>& failure = out.first_failure();
  if (failure && !failure->is_broken_pipe()) return Unexpected(*failure);
  return {};
}

Expected<void, IoError> FdOutputStream::do_write(std::string_view bytes) {
  if (tied_ != nullptr) (void)tied_->flush();
  if (stop_ != nullptr) return write_watched(bytes);
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A non-blocking descriptor with a full pipe: wait until the reader
        // has taken some, without spinning.
        if (auto waited = wait_until_ready(fd_, POLLOUT); !waited) return waited;
        continue;
      }
      return Unexpected(IoError::from_errno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Expected<void, IoError> FdOutputStream::write_watched(std::string_view bytes) {
  // Each write waits first until the descriptor has room, and takes no more
  // than PIPE_BUF bytes, which a pipe with room takes without blocking: so
  // no write blocks where a signal that comes just before it, or a handler
  // that restarts it, would leave it blocked for good.
  while (!bytes.empty()) {
    const bool stopping = stop_->load();
    pollfd writable{fd_, POLLOUT, 0};
    const int ready = ::poll(&writable, 1, stopping ? 0 : kWatchedWaitMillis);
    if (ready < 0 && errno != EINTR) return Unexpected(IoError::from_errno(errno));
    if (ready <= 0) {
      if (stopping) return Unexpected(IoError{"output given up: the run is stopping", 0});
      continue;
    }
    // An error or a hang-up shows in the write.
    const std::size_t size = std::min<std::size_t>(bytes.size(), PIPE_BUF);
    const ssize_t written = ::write(fd_, bytes.data(), size);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return Unexpected(IoError::from_errno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

bool FdOutputStream::reader_gone() const {
  // No events asked for: POLLERR and POLLHUP are reported all the same, and
  // a file or a terminal that can be written reports neither.
  pollfd watched{fd_, 0, 0};
  return ::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLERR | POLLHUP)) != 0;
}

BufferedFdOutputStream::BufferedFdOutputStream(int fd, std::size_t capacity)
    : target_(fd), capacity_(capacity) {
  pending_.reserve(capacity_);
}

BufferedFdOutputStream::~BufferedFdOutputStream() { (void)flush(); }

Expected<void, IoError> BufferedFdOutputStream::do_write(std::string_view bytes) {
  if (pending_.size() + bytes.size() <= capacity_) {
    pending_.append(bytes);
    return {};
  }
  if (auto flushed = do_flush(); !flushed) return flushed;
  // A block at least as large as the buffer goes out as it is.
  if (bytes.size() >= capacity_) return target_.write(bytes);
  pending_.append(bytes);
  return {};
}

Expected<void, IoError> BufferedFdOutputStream::do_flush() {
  if (pending_.empty()) return {};
  auto written = target_.write(pending_);
  pending_.clear();
  return written;
}

Expected<std::optional<std::string>, IoError> FdInputStream::read_line() {
  if (tied_ != nullptr) (void)tied_->flush();
  for (;;) {
    auto newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return std::optional<std::string>(std::move(line));
    }
    if (at_end_) {
      if (pending_.empty()) return std::optional<std::string>();
      std::string line = std::move(pending_);
      pending_.clear();
      return std::optional<std::string>(std::move(line));
    }
    char buffer[4096];
    ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A descriptor left non-blocking (a terminal shares one open file
        // among the three standard descriptors): wait for the answer, as
        // the output waits for room.
        if (auto waited = wait_until_ready(fd_, POLLIN); !waited) {
          return Unexpected(std::move(waited).error());
        }
        continue;
      }
      return Unexpected(IoError::from_errno(errno));
    }
    if (got == 0) {
      at_end_ = true;
    } else {
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }
}

Expected<std::optional<std::string>, IoError> FdInputStream::read_line_unechoed() {
  EchoOff quiet(fd_);
  return read_line();
}

Expected<void, IoError> StringOutputStream::do_write(std::string_view bytes) {
  if (fail_after_) {
    if (*fail_after_ == 0) return Unexpected(IoError::from_errno(EPIPE));
    --*fail_after_;
  }
  text_.append(bytes);
  return {};
}

Expected<std::optional<std::string>, IoError> StringInputStream::read_line() {
  if (position_ >= text_.size()) return std::optional<std::string>();
  auto newline = text_.find('\n', position_);
  std::size_t end = newline == std::string::npos ? text_.size() : newline;
  std::string line = text_.substr(position_, end - position_);
  position_ = newline == std::string::npos ? text_.size() : newline + 1;
  return std::optional<std::string>(std::move(line));
}

}  // namespace vell
