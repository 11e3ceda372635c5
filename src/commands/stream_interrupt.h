// Interrupts during a filtered stream. Without this, Control-C (or a SIGTERM,
// or the SIGHUP of a closed terminal) would end the process at once and leave
// the rules it added with the app, where they make every later filtered
// stream of the app deliver posts that nobody asked for. While a
// StreamInterrupts exists, SIGINT, SIGTERM and SIGHUP only raise a flag that
// the HTTP client watches: the request in flight (the add, the token, the
// stream) is abandoned at once, nothing is retried and nothing new is sent,
// except the clean-up, which deletes the rules with one attempt per request
// within kCleanUpGrace of the signal. The console's output watches the flag
// too: a write that waits for a reader who has stopped reading (a full pipe)
// gives up, its output dropped, so that the clean-up is reached.
// end_of_stream() then ends the process by the same signal with its default
// action, so that the shell sees an interrupted run (status 130, 143 for
// SIGTERM, 129 for SIGHUP) and a calling script stops too. A second signal ends the process at
// once, even while the rules are being deleted. A signal that was ignored when the stream began
// stays ignored.
#pragma once

#include <chrono>

#include "api/http_client.h"
#include "core/console.h"

namespace vell {

// How long the clean-up may take after an interrupt.
inline constexpr std::chrono::milliseconds kCleanUpGrace{5'000};

class StreamInterrupts {
 public:
  // Installs the handlers and has `client` and the console's output and
  // error streams watch the flag. One at a time.
  StreamInterrupts(HttpClient& client, Console& console);
  // Puts the previous handlers back and stops the watch.
  ~StreamInterrupts();
  StreamInterrupts(const StreamInterrupts&) = delete;
  StreamInterrupts& operator=(const StreamInterrupts&) = delete;

  // Whether SIGINT, SIGTERM or SIGHUP has arrived.
  bool interrupted() const;

  // The clean-up begins: from here on the client's requests go out even
  // after an interrupt, each once, until kCleanUpGrace after it.
  void begin_clean_up();

  // Puts the previous handlers back; after an interrupt, ends the process by
  // that signal (it does not return then). Standard output is not flushed
  // then: what it still holds may be for a reader who no longer reads.
  void end_of_stream();

 private:
  void restore();

  HttpClient& client_;
  Console& console_;
  bool installed_ = false;
};

}  // namespace vell
