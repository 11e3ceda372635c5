// Interrupts during a filtered stream. Without this, Control-C (or a SIGTERM)
// would end the process at once and leave the rules it added with the app,
// where they make every later filtered stream of the app deliver posts that
// nobody asked for. While a StreamInterrupts exists, SIGINT and SIGTERM only
// raise a flag that the HTTP client watches: the stream stops, the command
// deletes its rules, and end_of_stream() then ends the process by the same
// signal with its default action, so that the shell sees an interrupted run
// (status 130, or 143 for SIGTERM) and a calling script stops too. A second
// signal ends the process at once, even while the rules are being deleted.
// A signal that was ignored when the stream began stays ignored.
#pragma once

#include "api/http_client.h"
#include "core/console.h"

namespace vell {

class StreamInterrupts {
 public:
  // Installs the handlers and has `client` watch the flag. One at a time.
  explicit StreamInterrupts(HttpClient& client);
  // Puts the previous handlers back and stops the watch.
  ~StreamInterrupts();
  StreamInterrupts(const StreamInterrupts&) = delete;
  StreamInterrupts& operator=(const StreamInterrupts&) = delete;

  // Whether SIGINT or SIGTERM has arrived.
  bool interrupted() const;

  // Puts the previous handlers back; after an interrupt, flushes the console
  // and ends the process by that signal (it does not return then).
  void end_of_stream(Console& console);

 private:
  void restore();

  HttpClient& client_;
  bool installed_ = false;
};

}  // namespace vell
