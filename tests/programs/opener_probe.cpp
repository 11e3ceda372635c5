// Stands in for the browser opener (xdg-open) in the tests that run the
// program as a process: it appends one line about how it was started to the
// file named by VELL_OPENER_REPORT, and exits 0:
//   URL: ignored NAMES; open DESCRIPTORS
// NAMES are those of the signals that the program ignores or handles which
// are ignored here; DESCRIPTORS the open ones above 2; "none" for none.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

int main(int argc, char** argv) {
  const char* report = std::getenv("VELL_OPENER_REPORT");
  if (argc != 2 || report == nullptr) return 2;
  const std::pair<int, const char*> signals[] = {{SIGPIPE, "PIPE"}, {SIGXFSZ, "XFSZ"},
                                                 {SIGINT, "INT"},   {SIGTERM, "TERM"},
                                                 {SIGHUP, "HUP"},   {SIGQUIT, "QUIT"}};
  std::string ignored;
  for (const auto& [number, name] : signals) {
    struct sigaction current {};
    if (::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      ignored += ignored.empty() ? name : std::string(" ") + name;
    }
  }
  // Found before the report is opened, which takes a descriptor of its own.
  std::string open;
  for (int descriptor = 3; descriptor < 4096; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) == -1) continue;
    open += (open.empty() ? "" : " ") + std::to_string(descriptor);
  }
  const std::string line = std::string(argv[1]) + ": ignored " +
                           (ignored.empty() ? "none" : ignored) + "; open " +
                           (open.empty() ? "none" : open) + "\n";
  std::FILE* file = std::fopen(report, "a");
  if (file == nullptr) return 3;
  std::fputs(line.c_str(), file);
  return std::fclose(file) == 0 ? 0 : 3;
}
