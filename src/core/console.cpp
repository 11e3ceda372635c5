#include "core/console.h"

#include <unistd.h>

#include <cerrno>

#include "core/terminal_echo.h"

namespace vell {

Expected<void, IoError> FdOutputStream::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Unexpected(IoError::from_errno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Expected<std::optional<std::string>, IoError> FdInputStream::read_line() {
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

Expected<void, IoError> StringOutputStream::write(std::string_view bytes) {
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
