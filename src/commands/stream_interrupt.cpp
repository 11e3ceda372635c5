#include "commands/stream_interrupt.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iterator>

namespace vell {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Touched by the signal handler: lock-free atomics only.
std::atomic<bool> stop_requested{false};
std::atomic<int> caught_signal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

struct sigaction previous[std::size(kSignals)];

// The signal's default action back (async-signal-safe: called from the handler too).
void restore_default(int signal_number) {
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
}

void end_by(int signal_number) {
  restore_default(signal_number);
  sigset_t pending;
  sigemptyset(&pending);
  sigaddset(&pending, signal_number);
  sigprocmask(SIG_UNBLOCK, &pending, nullptr);
  raise(signal_number);
}

extern "C" void on_stop_signal(int signal_number) {
  if (caught_signal.exchange(signal_number) != 0) {
    // The second one: the user insists. The signal is blocked inside its own
    // handler, so the raise takes effect as the handler returns.
    restore_default(signal_number);
    raise(signal_number);
    return;
  }
  stop_requested.store(true);
}

}  // namespace

StreamInterrupts::StreamInterrupts(HttpClient& client, Console& console)
    : client_(client), console_(console) {
  stop_requested.store(false);
  caught_signal.store(0);
  struct sigaction handler = {};
  handler.sa_handler = on_stop_signal;
  sigemptyset(&handler.sa_mask);
  for (int signal_number : kSignals) sigaddset(&handler.sa_mask, signal_number);
  // No SA_RESTART: the signal should cut the client's wait short.
  handler.sa_flags = 0;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &handler, nullptr);
  }
  installed_ = true;
  client_.watch_stop_flag(&stop_requested);
  console_.out.watch_stop_flag(&stop_requested);
  console_.err.watch_stop_flag(&stop_requested);
}

StreamInterrupts::~StreamInterrupts() { restore(); }

bool StreamInterrupts::interrupted() const { return caught_signal.load() != 0; }

void StreamInterrupts::begin_clean_up() {
  if (installed_) client_.watch_stop_flag(&stop_requested, kCleanUpGrace);
}

void StreamInterrupts::restore() {
  if (!installed_) return;
  installed_ = false;
  client_.watch_stop_flag(nullptr);
  console_.out.watch_stop_flag(nullptr);
  console_.err.watch_stop_flag(nullptr);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &previous[i], nullptr);
  }
}

void StreamInterrupts::end_of_stream() {
  const int signal_number = caught_signal.load();
  // Still watched, the flush cannot wait for a reader who has stopped.
  if (signal_number != 0) (void)console_.err.flush();
  restore();
  if (signal_number == 0) return;
  end_by(signal_number);
  // The default action of SIGINT, SIGTERM and SIGHUP ends the process; should the
  // raise come back after all, end with the status the shell would show.
  _exit(128 + signal_number);
}

}  // namespace vell
