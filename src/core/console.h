// The standard streams, taken once by the entry point and lent to every writer.
// Writers build a whole line in memory and hand it over in one call; the
// program's standard output gathers those lines and writes them in blocks.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/expected.h"
#include "core/io_error.h"

namespace vell {

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // Writes every byte or reports the failure. Most callers go on past a
  // failure; the stream keeps the first one, which the run reports at its end.
  Expected<void, IoError> write(std::string_view bytes) { return kept(do_write(bytes)); }
  Expected<void, IoError> flush() { return kept(do_flush()); }
  // The first write or flush that failed, if any.
  const std::optional<IoError>& first_failure() const { return first_failure_; }
  // Whether the reader has gone, so that the next write would fail: a pipe
  // or socket whose other end was closed. Asks without waiting; false where
  // it cannot tell, as for files and terminals.
  virtual bool reader_gone() const { return false; }
  // A flag that, once true, stops the writes that would wait: from then on a
  // write goes on only while the descriptor takes its bytes at once, and
  // gives up with the rest unwritten (and, where the stream gathers bytes,
  // those gathered dropped) as soon as it would have to wait for a reader
  // that may never read again. Waits while the flag is watched are bounded,
  // so that it is seen soon after it rises, even where no signal cuts the
  // wait short. nullptr, the default, stops nothing. Streams that never wait
  // ignore it.
  virtual void watch_stop_flag(const std::atomic<bool>* flag) { (void)flag; }

 protected:
  virtual Expected<void, IoError> do_write(std::string_view bytes) = 0;
  virtual Expected<void, IoError> do_flush() { return {}; }

 private:
  Expected<void, IoError> kept(Expected<void, IoError> outcome) {
    if (!outcome && !first_failure_) first_failure_ = outcome.error();
    return outcome;
  }
  std::optional<IoError> first_failure_;
};

// Flushes `out` and gives the first failure of its writes, unless that was a
// reader that went away (EPIPE): output that nobody reads any more is no
// failure of the run, while a full disk or a descriptor that cannot be
// written is.
Expected<void, IoError> finish_output(OutputStream& out);

class InputStream {
 public:
  virtual ~InputStream() = default;
  // One line without its line feed; std::nullopt at end of input.
  virtual Expected<std::optional<std::string>, IoError> read_line() = 0;
  // The same, for a secret: where the input is a terminal, the typed
  // characters are not shown while the line is read.
  virtual Expected<std::optional<std::string>, IoError> read_line_unechoed() { return read_line(); }
};

// Unbuffered writes to a file descriptor; EINTR and short writes handled,
// and a descriptor left non-blocking by the parent (EAGAIN) is waited for
// until it can be written again, so that a slow reader loses nothing.
class FdOutputStream final : public OutputStream {
 public:
  explicit FdOutputStream(int fd) : fd_(fd) {}
  // The descriptor reports an error or a hang-up (poll(2)): Linux shows a
  // pipe whose reader has gone as POLLERR, the BSDs as POLLHUP.
  bool reader_gone() const override;
  // A stream flushed before each write, so that what was written to it
  // first also arrives first (standard output before standard error).
  void tie(OutputStream* first) { tied_ = first; }
  void watch_stop_flag(const std::atomic<bool>* flag) override { stop_ = flag; }

 protected:
  Expected<void, IoError> do_write(std::string_view bytes) override;

 private:
  // The writes while a stop flag is watched.
  Expected<void, IoError> write_watched(std::string_view bytes);

  int fd_;
  OutputStream* tied_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
};

// Writes to a file descriptor in large blocks: the bytes of each write
// gather in memory and go out when the buffer is full and on flush(). A
// write that cannot go out whole reports the failure, and its bytes, and
// those gathered before it, are dropped. Destruction flushes what is left.
class BufferedFdOutputStream final : public OutputStream {
 public:
  static constexpr std::size_t kDefaultCapacity = 64 * 1024;
  explicit BufferedFdOutputStream(int fd, std::size_t capacity = kDefaultCapacity);
  ~BufferedFdOutputStream() override;
  BufferedFdOutputStream(const BufferedFdOutputStream&) = delete;
  BufferedFdOutputStream& operator=(const BufferedFdOutputStream&) = delete;

  bool reader_gone() const override { return target_.reader_gone(); }
  void watch_stop_flag(const std::atomic<bool>* flag) override { target_.watch_stop_flag(flag); }

 protected:
  Expected<void, IoError> do_write(std::string_view bytes) override;
  Expected<void, IoError> do_flush() override;

 private:
  FdOutputStream target_;
  std::size_t capacity_;
  std::string pending_;
};

// Reads lines from a file descriptor, buffering what follows a line; EINTR
// handled, and a descriptor left non-blocking (EAGAIN) is waited for until
// it can be read.
class FdInputStream final : public InputStream {
 public:
  explicit FdInputStream(int fd) : fd_(fd) {}
  Expected<std::optional<std::string>, IoError> read_line() override;
  // Turns the terminal's echo off for the read (see core/terminal_echo.h).
  Expected<std::optional<std::string>, IoError> read_line_unechoed() override;
  // A stream flushed before each line is read, so that a question written
  // to it is shown before the answer is waited for; its failure is left to
  // the writer.
  void tie(OutputStream* first) { tied_ = first; }

 private:
  int fd_;
  OutputStream* tied_ = nullptr;
  std::string pending_;
  bool at_end_ = false;
};

// In-memory streams: for tests and benchmarks, and to gather what a printer
// writes so that it goes out in one write.
class StringOutputStream final : public OutputStream {
 public:
  const std::string& text() const { return text_; }
  // The text gathered, leaving the stream empty.
  std::string take() { return std::exchange(text_, std::string()); }
  void clear() { text_.clear(); }
  // After this many successful writes every further write fails with EPIPE.
  void fail_after(std::size_t writes) { fail_after_ = writes; }

 protected:
  Expected<void, IoError> do_write(std::string_view bytes) override;

 private:
  std::string text_;
  std::optional<std::size_t> fail_after_;
};

class StringInputStream final : public InputStream {
 public:
  explicit StringInputStream(std::string text) : text_(std::move(text)) {}
  Expected<std::optional<std::string>, IoError> read_line() override;

 private:
  std::string text_;
  std::size_t position_ = 0;
};

struct Console {
  OutputStream& out;
  OutputStream& err;
  InputStream& in;
  // Set by the program's entry in optimised builds only: called with the
  // status once a command has succeeded and its files are closed, it flushes
  // the streams and ends the process at once, so that the records, the HTTP
  // client and the command set are not taken apart one by one first. Unset,
  // as in tests and sanitizer builds, every run returns normally.
  void (*end_process)(Console& console, int status) = nullptr;
};

}  // namespace vell
