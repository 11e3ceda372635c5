/*
 * Shows a page by starting a child process and waiting for it, with the printed line as the
 * fallback.
 */
#include "settings/open_url.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace vell {

namespace {

// Whether xdg-open ran and exited with status 0.
bool run_opener(const std::string& url) {
  // argv needs writable char pointers, hence the local copies, which must live until the spawn
  // returns.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait; trying again keeps the child from being left unreaped.
  for (;;) {
    if (::waitpid(child, &status, 0) == child) break;
    if (errno != EINTR) return false;
  }
  // The exit code has meaning only after a normal exit, so a child killed by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void open_url(std::string_view url, bool display_only, OutputStream& out, OutputStream& err) {
  const std::string line = "Open: " + std::string(url) + "\n";
  if (display_only) {
    (void)out.write(line);
    return;
  }
  if (!run_opener(std::string(url))) (void)err.write(line);
}

}  // namespace vell
