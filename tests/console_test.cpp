// The standard streams on file descriptors: standard output gathers its
// writes and sends them in blocks, yet nothing arrives out of order, a
// prompt is out before its answer is read, and failures still show.
#include "core/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/paths.h"
#include "support/temp_dir.h"

extern char** environ;

namespace vell {
namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (::pipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    close_read();
    close_write();
  }
  void close_read() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void close_write() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  // What has arrived, waiting at most `wait_ms` for the first byte.
  std::string available(int wait_ms = 0) const {
    std::string text;
    pollfd fd{read, POLLIN, 0};
    while (::poll(&fd, 1, text.empty() ? wait_ms : 0) > 0 && (fd.revents & POLLIN) != 0) {
      char buffer[4096];
      const ssize_t got = ::read(read, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
};

TEST(BufferedOutput, GathersUntilFlushFullOrDestroyed) {
  Pipe pipe;
  ASSERT_GE(pipe.read, 0);
  {
    BufferedFdOutputStream out(pipe.write, 8);
    ASSERT_TRUE(out.write("ab\n").has_value());
    ASSERT_TRUE(out.write("cd\n").has_value());
    EXPECT_EQ(pipe.available(), "");
    ASSERT_TRUE(out.flush().has_value());
    EXPECT_EQ(pipe.available(), "ab\ncd\n");

    // A write that does not fit sends what was gathered first, in order.
    ASSERT_TRUE(out.write("12345").has_value());
    ASSERT_TRUE(out.write("6789").has_value());
    EXPECT_EQ(pipe.available(), "12345");
    // A block as large as the buffer goes out at once, after the rest.
    ASSERT_TRUE(out.write("abcdefghij").has_value());
    EXPECT_EQ(pipe.available(), "6789abcdefghij");
    ASSERT_TRUE(out.write("tail").has_value());
    EXPECT_EQ(pipe.available(), "");
  }
  EXPECT_EQ(pipe.available(), "tail");
}

TEST(BufferedOutput, ErrorsAndPromptsKeepTheirPlace) {
  // Standard error tied to standard output, both on one pipe as on a
  // terminal: the error line comes after what standard output held.
  Pipe screen;
  Pipe keyboard;
  ASSERT_GE(screen.read, 0);
  ASSERT_GE(keyboard.read, 0);
  const int err_fd = ::dup(screen.write);
  BufferedFdOutputStream out(screen.write);
  FdOutputStream err(err_fd);
  err.tie(&out);
  FdInputStream in(keyboard.read);
  in.tie(&out);

  ASSERT_TRUE(out.write("heading\n").has_value());
  ASSERT_TRUE(err.write("warning\n").has_value());
  ASSERT_TRUE(out.write("Enter your PIN: ").has_value());
  EXPECT_EQ(screen.available(), "heading\nwarning\n");

  ASSERT_EQ(::write(keyboard.write, "1234\n", 5), 5);
  auto line = in.read_line();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->value_or(""), "1234");
  EXPECT_EQ(screen.available(), "Enter your PIN: ");
  ::close(err_fd);
}

TEST(BufferedOutput, FailedWritesAreReported) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  {
    BufferedFdOutputStream out(full, 8);
    EXPECT_TRUE(out.write("abc").has_value());  // gathered, not yet tried
    EXPECT_FALSE(out.flush().has_value());
    EXPECT_TRUE(out.flush().has_value());  // the failed bytes are gone
    EXPECT_TRUE(out.write("abcdef").has_value());
    EXPECT_FALSE(out.write("ghijkl").has_value());      // overflow: the flush fails
    EXPECT_FALSE(out.write("0123456789").has_value());  // too large to gather
  }
  ::close(full);
}

TEST(BufferedOutput, TheFirstFailureIsKeptForTheEndOfTheRun) {
  // Writers go on past a failed write; the end of the run still sees it,
  // unless the reader had merely gone away.
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  {
    BufferedFdOutputStream out(full, 8);
    EXPECT_TRUE(out.write("abc").has_value());
    EXPECT_FALSE(out.first_failure().has_value());
    auto finished = finish_output(out);
    ASSERT_FALSE(finished.has_value());
    EXPECT_EQ(finished.error().text, "No space left on device (os error 28)");
    EXPECT_TRUE(out.flush().has_value());          // nothing left to send...
    EXPECT_FALSE(finish_output(out).has_value());  // ...but the failure stays
  }
  ::close(full);

  Pipe pipe;
  pipe.close_read();
  ::signal(SIGPIPE, SIG_IGN);
  FdOutputStream gone(pipe.write);
  EXPECT_FALSE(gone.write("lost").has_value());
  ASSERT_TRUE(gone.first_failure().has_value());
  EXPECT_TRUE(gone.first_failure()->is_broken_pipe());
  EXPECT_TRUE(finish_output(gone).has_value());
}

TEST(FdOutput, ANonBlockingPipeWaitsForItsReader) {
  Pipe pipe;
  ASSERT_EQ(::fcntl(pipe.write, F_SETFL, O_NONBLOCK), 0);
  const std::string text(1 << 20, 'x');  // far more than the pipe holds
  std::string received;
  std::thread reader([&] {
    // Slow at first, so that the pipe is full when the writer goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(pipe.read, buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(got));
    }
  });
  FdOutputStream out(pipe.write);
  EXPECT_TRUE(out.write(text).has_value());
  pipe.close_write();
  reader.join();
  EXPECT_EQ(received.size(), text.size());
  EXPECT_FALSE(out.first_failure().has_value());
}

TEST(FdOutput, AWatchedStopGivesUpAWriteThatWouldWait) {
  // A reader that has stopped reading, and its pipe full. Once the flag is
  // up, a write gives up rather than wait, whether the flag rose before the
  // write or while it waited, with no signal to cut the wait short; what it
  // held is dropped, and what the descriptor takes at once still goes.
  for (const bool nonblocking : {false, true}) {
    for (const bool raised_first : {true, false}) {
      SCOPED_TRACE(std::string(nonblocking ? "non-blocking" : "blocking") +
                   (raised_first ? ", raised first" : ", raised while waiting"));
      Pipe pipe;
      ASSERT_EQ(::fcntl(pipe.write, F_SETFL, O_NONBLOCK), 0);
      std::size_t filled = 0;
      while (::write(pipe.write, "f", 1) == 1) ++filled;
      if (!nonblocking) {
        ASSERT_EQ(::fcntl(pipe.write, F_SETFL, 0), 0);
      }

      std::atomic<bool> stop{raised_first};
      BufferedFdOutputStream out(pipe.write);
      out.watch_stop_flag(&stop);
      std::jthread raiser([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
      });
      ASSERT_TRUE(out.write("dropped\n").has_value());
      auto flushed = out.flush();
      ASSERT_FALSE(flushed.has_value());
      EXPECT_EQ(flushed.error().text, "output given up: the run is stopping");
      raiser.join();

      EXPECT_EQ(pipe.available().size(), filled);
      ASSERT_TRUE(out.write("kept\n").has_value());
      EXPECT_TRUE(out.flush().has_value());
      EXPECT_EQ(pipe.available(), "kept\n");
    }
  }
}

TEST(BufferedOutput, TheProgramShowsItsPromptBeforeWaiting) {
  // The first question of `vell authorize` must reach the terminal while
  // vell waits for the answer; it is never held back in the buffer.
  testing::TempDir home;
  Pipe input;
  Pipe output;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read, 0);
  posix_spawn_file_actions_adddup2(&actions, output.write, 1);
  posix_spawn_file_actions_addclose(&actions, input.write);
  posix_spawn_file_actions_addclose(&actions, output.read);
  std::string program = testing::vell_binary();
  std::string name = "vell";
  std::string command = "authorize";
  std::string profile = "--profile=" + home.file("rc");
  char* argv[] = {name.data(), command.data(), profile.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  output.close_write();
  input.close_read();

  std::string shown;
  for (int i = 0; i < 100 && shown.find("Press [Enter]") == std::string::npos; ++i) {
    shown += output.available(100);
  }
  // Ended before it is answered: no request is ever made.
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_NE(shown.find("Press [Enter] to open the Twitter Developer site. "), std::string::npos)
      << shown;
}

// The streams that tests put in place of the standard ones.
TEST(StringStreams, LinesAndFailures) {
  StringInputStream in("one\r\ntwo\nlast");
  EXPECT_EQ(*in.read_line().value(), "one\r");
  EXPECT_EQ(*in.read_line().value(), "two");
  EXPECT_EQ(*in.read_line().value(), "last");
  EXPECT_FALSE(in.read_line().value().has_value());

  StringOutputStream out;
  out.fail_after(1);
  EXPECT_TRUE(out.write("a").has_value());
  EXPECT_FALSE(out.write("b").has_value());
  EXPECT_EQ(out.text(), "a");
}

}  // namespace
}  // namespace vell
