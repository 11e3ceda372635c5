// Runs a program (usually the built `vell`) as a child process with pipes on
// its standard streams, for end-to-end tests.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vell::testing {

struct ProcessRun {
  std::vector<std::string> argv;       // argv[0] included, passed as given
  std::optional<std::string> program;  // the file to run; default vell_binary()
  // Environment changes on top of this process's own: a value sets the
  // variable, std::nullopt removes it. Unless HOME is named here (or the
  // environment cleared), the child's HOME is a fresh empty directory.
  std::map<std::string, std::optional<std::string>> env;
  bool clear_env = false;  // start from an empty environment
  std::string input;       // written to standard input, then closed
  // Answers typed as a person types them, after reading the question: each
  // pair's answer is written to standard input once standard output holds
  // its prompt, after the prompts of the pairs before it. Standard input is
  // closed once `input` and every answer are written, or when standard
  // output ends first.
  std::vector<std::pair<std::string, std::string>> typed;
  // The child's standard input is a pipe in non-blocking mode, as a terminal
  // left so by another program hands it over.
  bool nonblocking_stdin = false;
  std::optional<std::string> working_directory;
  bool close_stdout = false;  // the child's standard output is a pipe already closed
  // The child's standard output goes to this file, opened for writing,
  // instead of a pipe; `out` then stays empty.
  std::optional<std::string> stdout_file;
  // The child's standard output is a pipe in non-blocking mode, as some
  // terminals, editors and process managers hand it over.
  bool nonblocking_stdout = false;
  // Standard descriptors (0, 1, 2) that the child starts without, as after
  // `vell >&-`; what it would write there is lost.
  std::vector<int> closed_descriptors;
  // The child's RLIMIT_FSIZE, in bytes: a write past it fails with EFBIG
  // (or raises SIGXFSZ, unless the child ignores it).
  std::optional<unsigned long long> file_size_limit;
  int timeout_seconds = 60;  // the child is killed after this
  // Called whenever more standard output has arrived, with the child's pid
  // and all of its output so far; returning false closes the reading end of
  // the pipe, so that the child's next write fails. A test that signals the
  // child at a given point of its output does so from here.
  std::function<bool(int pid, const std::string& out)> on_output;
  // Set, a false from on_output leaves the reading end open but reads no
  // more: a reader that has stopped reading (`vell ... | sleep 25`), so that
  // the child's writes wait once the pipe is full. It is called then, once,
  // with the child's pid, when the pipe is full: Linux fills a pipe page by
  // page, and the page being read and the one being written may each hold
  // less than a page, so less than two pages (2 * PIPE_BUF) of room are left.
  std::function<void(int pid)> on_stdout_full;
  // Called once the child runs, with its pid: a test that signals the child
  // at a point that shows no output (a request the fake holds) starts its
  // watch from here.
  std::function<void(int pid)> on_start;
};

struct ProcessResult {
  std::string out;
  std::string err;
  int exit_status = -1;  // -1 when the child did not exit normally
  int signal = 0;        // the signal that ended it, else 0
  bool timed_out = false;
};

// Spawns with posix_spawn; fails the current test when the spawn fails.
ProcessResult run_process(const ProcessRun& run);

// Shorthand: `vell` with these arguments (argv[0] = "vell"), nothing else changed.
ProcessResult run_vell_binary(const std::vector<std::string>& arguments);

}  // namespace vell::testing
