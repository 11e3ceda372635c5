/*
 * Starts a child with posix_spawn, feeds its input and collects its output in one poll loop, then
 * reaps it. Arguments, environment and descriptor changes are all prepared before the spawn. Two
 * texts link the steps of the loop: output that completes a prompt adds an answer to the pending
 * input, and a callback that sees the output may stop the reading. A closed pipe end becomes -1,
 * and these values decide what is polled and when the loop ends.
 */
#include "support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>

#include "support/paths.h"
#include "support/temp_dir.h"

extern char** environ;

namespace vell::testing {

namespace {

// An end that is not open holds -1, so close_fd can be called on it again without harm.
struct Pipe {
  int read = -1;
  int write = -1;
};

// Both ends close on exec, so the child keeps only the copies made by dup2, which lack that flag.
// Had it inherited the writing end of its own input, it would never see that input end. A failed
// pipe() gives -1 for both ends.
Pipe make_pipe() {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return {fds[0], fds[1]};
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Later steps override earlier ones: the inherited variables, then the fresh home, then run.env.
// The map keeps one entry for each name.
std::vector<std::string> environment_for(const ProcessRun& run,
                                         const std::optional<std::string>& home) {
  std::map<std::string, std::string> variables;
  if (!run.clear_env) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      std::string text(*entry);
      // Splitting at the first '=' keeps later ones in the value: "A=b=c" gives the name A and the
      // value "b=c".
      const std::size_t equals = text.find('=');
      if (equals == std::string::npos) continue;
      variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
  }
  if (home) variables["HOME"] = *home;
  for (const auto& [name, value] : run.env) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

// The result points into `texts`, which must outlive it and stay unchanged; the null at the end is
// how posix_spawn finds the end of the array.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ProcessResult run_process(const ProcessRun& run) {
  // A child that exits before reading all its input must not kill the tests.
  std::signal(SIGPIPE, SIG_IGN);
  ProcessResult result;
  std::string program = run.program ? *run.program : vell_binary();
  std::vector<std::string> argv = run.argv;
  // With a limit of 100, program /x and argv {vell, ruler}, the new argv is {file_size_limit, 100,
  // /x, vell, ruler}.
  if (run.file_size_limit) {
    // The helper sets the limit and becomes the program, argv[0] kept.
    argv.insert(argv.begin(), {"file_size_limit", std::to_string(*run.file_size_limit), program});
    program = VELL_FILE_SIZE_LIMIT_PROGRAM;
  }
  // A child never sees the user's own home (and so never their ~/.vellrc)
  // unless the test names a HOME itself or clears the whole environment.
  std::optional<TempDir> home;
  if (!run.clear_env && run.env.find("HOME") == run.env.end()) home.emplace();
  std::vector<std::string> env =
      environment_for(run, home ? std::optional<std::string>(home->path()) : std::nullopt);
  std::vector<char*> argv_pointers = pointers(argv);
  std::vector<char*> env_pointers = pointers(env);

  Pipe in = make_pipe();
  Pipe out = make_pipe();
  Pipe err = make_pipe();
  if (in.read < 0 || out.read < 0 || err.read < 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return result;
  }

  // O_NONBLOCK belongs to the open file description, which dup2 shares, so the child sees it on
  // its standard stream. The ends kept here are separate descriptions and stay blocking.
  if (run.nonblocking_stdout) ::fcntl(out.write, F_SETFL, O_NONBLOCK);
  if (run.nonblocking_stdin) ::fcntl(in.read, F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const auto& [pipe_end, descriptor] :
       {std::pair{in.read, STDIN_FILENO}, {out.write, STDOUT_FILENO}, {err.write, STDERR_FILENO}}) {
    // Closing is tested first, so it wins over stdout_file when both name standard output.
    if (std::find(run.closed_descriptors.begin(), run.closed_descriptors.end(), descriptor) !=
        run.closed_descriptors.end()) {
      posix_spawn_file_actions_addclose(&actions, descriptor);
    } else if (descriptor == STDOUT_FILENO && run.stdout_file) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.stdout_file->c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else {
      posix_spawn_file_actions_adddup2(&actions, pipe_end, descriptor);
    }
  }
  if (run.working_directory) {
    // File actions run in the order added, so a relative stdout_file is opened from the test's own
    // directory, before this change.
    posix_spawn_file_actions_addchdir_np(&actions, run.working_directory->c_str());
  }
  // The child starts with default signal handling, whatever the test runner set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  // An ignored signal stays ignored across exec, so without this the SIG_IGN set above would reach
  // the child.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes,
                                  argv_pointers.data(), env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // While this process held a copy of out.write or err.write, reading the other end would never
  // reach the end of the output.
  close_fd(in.read);
  close_fd(out.write);
  close_fd(err.write);
  if (spawned != 0) {
    ADD_FAILURE() << "posix_spawn " << program << ": " << std::strerror(spawned);
    close_fd(in.write);
    close_fd(out.read);
    close_fd(err.read);
    return result;
  }
  if (run.close_stdout || run.stdout_file) close_fd(out.read);
  if (run.on_start) run.on_start(pid);

  // Feed standard input and drain both outputs together, so that no pipe
  // fills up while the child waits on another.
  std::string pending_input = run.input;
  std::size_t input_written = 0;
  std::size_t next_typed = 0;
  std::size_t prompts_seen_to = 0;  // where the search for the next prompt starts
  // Searches all output so far, so a prompt split over two reads is still found, and one read may
  // answer several prompts. Each search starts after the previous prompt, so a question listed
  // twice must be printed twice.
  const auto answer_prompts = [&] {
    while (next_typed < run.typed.size()) {
      const auto& [prompt, answer] = run.typed[next_typed];
      const std::size_t found = result.out.find(prompt, prompts_seen_to);
      if (found == std::string::npos) return;
      prompts_seen_to = found + prompt.size();
      pending_input += answer;
      ++next_typed;
    }
  };
  const auto input_done = [&] {
    return input_written == pending_input.size() && next_typed == run.typed.size();
  };
  // With neither input nor answers, the child meets the end of its input at once.
  if (input_done()) close_fd(in.write);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(run.timeout_seconds);
  // A reader that stopped reading: the pipe stays open, unread.
  bool stdout_stalled = false;
  bool fullness_told = false;
  while ((out.read >= 0 && !stdout_stalled) || err.read >= 0 || in.write >= 0) {
    // No more output: a prompt still awaited never comes.
    if (in.write >= 0 && out.read < 0 && input_written == pending_input.size()) close_fd(in.write);
    std::vector<pollfd> watched;
    // Watched only while text is waiting: an idle pipe is always writable, and poll would return
    // at once, over and over.
    if (in.write >= 0 && input_written < pending_input.size()) {
      watched.push_back({in.write, POLLOUT, 0});
    }
    if (out.read >= 0 && !stdout_stalled) watched.push_back({out.read, POLLIN, 0});
    if (err.read >= 0) watched.push_back({err.read, POLLIN, 0});
    // Happens when standard output is stalled, standard error has ended and an unanswered prompt
    // still keeps the input open.
    if (watched.empty()) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      // The loop ends here, but the killed child is still reaped below, and its signal recorded.
      result.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    // While the stalled pipe fills, it is looked at every few milliseconds.
    const bool filling = stdout_stalled && !fullness_told;
    const auto wait = filling ? std::min(left, std::chrono::milliseconds(10)) : left;
    const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(wait.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (filling) {
      int unread = 0;
      const int capacity = ::fcntl(out.read, F_GETPIPE_SZ);
      // With a capacity of 65536 and a PIPE_BUF of 4096, the pipe counts as full from 57345 unread
      // bytes on.
      if (::ioctl(out.read, FIONREAD, &unread) == 0 && capacity > 0 &&
          unread + 2 * PIPE_BUF > capacity) {
        fullness_told = true;
        run.on_stdout_full(pid);
      }
    }
    for (const pollfd& entry : watched) {
      if (entry.revents == 0) continue;
      if (entry.fd == in.write) {
        const ssize_t written = ::write(in.write, pending_input.data() + input_written,
                                        pending_input.size() - input_written);
        // A failed write, as when the child has closed its input, ends only the feeding; its
        // output is still read.
        if (written <= 0) {
          close_fd(in.write);
        } else {
          input_written += static_cast<std::size_t>(written);
          if (input_done()) close_fd(in.write);
        }
        continue;
      }
      char buffer[65536];
      const ssize_t got = ::read(entry.fd, buffer, sizeof buffer);
      const bool is_out = entry.fd == out.read;
      // Zero is the end of the stream, and a read error is treated the same way.
      if (got <= 0) {
        close_fd(is_out ? out.read : err.read);
      } else {
        (is_out ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
        // Answers are queued before on_output runs, so a prompt in this chunk is answered even if
        // the callback ends the reading.
        if (is_out) answer_prompts();
        if (is_out && run.on_output && !run.on_output(pid, result.out)) {
          if (run.on_stdout_full) {
            stdout_stalled = true;
          } else {
            close_fd(out.read);
          }
        }
      }
    }
  }
  // Closed before the wait, so that a child blocked on a full pipe is woken by a failing write
  // instead of holding up waitpid.
  close_fd(in.write);
  close_fd(out.read);
  close_fd(err.read);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Only one of the two applies: a normal exit leaves signal at 0, and a killed child leaves
  // exit_status at -1.
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

ProcessResult run_vell_binary(const std::vector<std::string>& arguments) {
  ProcessRun run;
  run.argv.push_back("vell");
  run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
  return run_process(run);
}

}  // namespace vell::testing
