#include "core/terminal_echo.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vell {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the signal handler needs, kept where it can reach it.
struct SavedTerminal {
  int fd = -1;
  struct termios mode {};
  struct sigaction former[kSignalCount] {};
  bool installed[kSignalCount] = {};
  volatile std::sig_atomic_t echo_off = 0;
};

SavedTerminal saved;

void restore_on_signal(int signal_number) {
  if (saved.echo_off) {
    ::tcsetattr(saved.fd, TCSANOW, &saved.mode);
    saved.echo_off = 0;
  }
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == signal_number && saved.installed[i]) {
      ::sigaction(signal_number, &saved.former[i], nullptr);
      saved.installed[i] = false;
    }
  }
  // Delivered once this handler returns, with the former disposition.
  ::raise(signal_number);
}

void install_handlers() {
  struct sigaction ours {};
  ours.sa_handler = restore_on_signal;
  sigemptyset(&ours.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction former {};
    if (::sigaction(kSignals[i], nullptr, &former) != 0) continue;
    // An ignored signal stays ignored; it cannot leave the terminal behind.
    if (!(former.sa_flags & SA_SIGINFO) && former.sa_handler == SIG_IGN) continue;
    saved.former[i] = former;
    saved.installed[i] = ::sigaction(kSignals[i], &ours, nullptr) == 0;
  }
}

void remove_handlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (!saved.installed[i]) continue;
    ::sigaction(kSignals[i], &saved.former[i], nullptr);
    saved.installed[i] = false;
  }
}

}  // namespace

EchoOff::EchoOff(int fd) {
  struct termios mode {};
  if (::isatty(fd) != 1 || ::tcgetattr(fd, &mode) != 0) return;
  saved.fd = fd;
  saved.mode = mode;
  install_handlers();
  struct termios quiet = mode;
  quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
  quiet.c_lflag |= ECHONL;
  // Set before the change, so that a signal arriving in between still restores.
  saved.echo_off = 1;
  if (::tcsetattr(fd, TCSANOW, &quiet) != 0) {
    saved.echo_off = 0;
    remove_handlers();
    return;
  }
  active_ = true;
}

EchoOff::~EchoOff() {
  if (!active_) return;
  while (::tcsetattr(saved.fd, TCSANOW, &saved.mode) != 0 && errno == EINTR) {
  }
  saved.echo_off = 0;
  remove_handlers();
}

}  // namespace vell
