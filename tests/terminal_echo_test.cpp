// Reading a secret from a terminal: nothing typed is shown, and the
// terminal's mode comes back afterwards, also when the program is
// interrupted meanwhile.
#include "core/terminal_echo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/console.h"

namespace vell {
namespace {

// A pseudo-terminal: the program's side and the user's side.
struct Pty {
  int user = -1;
  int program = -1;

  Pty() {
    user = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (user < 0 || ::grantpt(user) != 0 || ::unlockpt(user) != 0) return;
    program = ::open(::ptsname(user), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    if (program >= 0) ::close(program);
    if (user >= 0) ::close(user);
  }
  bool ok() const { return program >= 0; }

  bool echoes() const {
    struct termios mode {};
    return ::tcgetattr(program, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
  }
  // Waits until echo is off, up to five seconds.
  bool wait_for_quiet() const {
    for (int i = 0; i < 500; ++i) {
      if (!echoes()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void type(const std::string& text) const {
    ASSERT_EQ(::write(user, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // What the terminal has shown so far.
  std::string shown() const {
    std::string text;
    char buffer[256];
    while (::poll(std::vector<pollfd>{{user, POLLIN, 0}}.data(), 1, 100) > 0) {
      ssize_t got = ::read(user, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
};

TEST(TerminalEcho, SecretIsNotShownAndTheModeComesBack) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  ASSERT_TRUE(pty.echoes());
  FdInputStream in(pty.program);

  bool quiet = false;
  std::thread user([&] {
    quiet = pty.wait_for_quiet();
    pty.type("hunter2\n");  // typed in any case, so that the read ends
  });
  auto line = in.read_line_unechoed();
  user.join();
  EXPECT_TRUE(quiet);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "hunter2");
  EXPECT_TRUE(pty.echoes());
  const std::string shown = pty.shown();
  EXPECT_EQ(shown.find("hunter2"), std::string::npos);
  EXPECT_NE(shown.find('\n'), std::string::npos);  // the cursor still moves on

  // An ordinary read afterwards echoes again.
  std::thread again([&] { pty.type("visible\n"); });
  EXPECT_EQ(*in.read_line(), "visible");
  again.join();
  EXPECT_NE(pty.shown().find("visible"), std::string::npos);
}

TEST(TerminalEcho, InterruptRestoresTheModeBeforeTheProgramEnds) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGINT, SIG_DFL);
    EchoOff quiet(pty.program);
    char byte;
    (void)!::read(pty.program, &byte, 1);  // blocks: nothing is typed
    ::_exit(quiet.active() ? 0 : 3);
  }
  const bool quiet = pty.wait_for_quiet();
  EXPECT_TRUE(quiet);
  ::kill(child, quiet ? SIGINT : SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(pty.echoes());
}

TEST(TerminalEcho, OtherInputIsReadAsItIs) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "piped\nnext", 10), 10);
  ::close(fds[1]);
  FdInputStream in(fds[0]);
  EXPECT_EQ(*in.read_line_unechoed(), "piped");
  EXPECT_EQ(*in.read_line_unechoed(), "next");
  EXPECT_EQ(*in.read_line_unechoed(), std::nullopt);
  EchoOff none(fds[0]);
  EXPECT_FALSE(none.active());
  ::close(fds[0]);
}

}  // namespace
}  // namespace vell
