// Standard output that cannot be written, through the built program: a full
// disk, a file past the size limit or a descriptor opened for reading only is
// the run's failure, named by the system's reason, whatever the command; a
// reader that went away is not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "settings/rc_file.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::ProcessResult;
using testing::ProcessRun;
using testing::Reply;
using testing::TempDir;
using testing::VellSession;

// Runs the built program as a child process against a fake service, so exit status and standard
// error are the ones a shell user would get.
class OutputBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers for the commands that read from the service, so that they have something to print.
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users/101/timelines/reverse_chronological", Reply::fixture("v2_timeline.json"))
        .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"));
  }

  // `vell --profile SETTINGS words... REDIRECTION`, the redirection (and a
  // file-size limit before it) made by the shell that starts the program.
  ProcessResult run(const std::vector<std::string>& words, const std::string& redirection,
                    std::string settings = "") {
    // A default argument cannot name a member, so an empty string stands for the session's
    // settings file.
    if (settings.empty()) settings = vell.settings_path();
    ProcessRun run;
    run.program = "/bin/sh";
    // After the script, sh takes the next argument as $0 and the rest as "$@", so words with
    // spaces survive. The second exec replaces the shell, and the status and messages are then the
    // program's own.
    run.argv = {"sh", "-c", redirection + "; exec \"$0\" \"$@\"", program, "--profile", settings};
    run.argv.insert(run.argv.end(), words.begin(), words.end());
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()}};
    return run_process(run);
  }

  FakeService fake;
  // Built from fake, so it must be declared after it.
  VellSession vell{fake};
  TempDir dir;
  const std::string program = testing::vell_loopback_binary();
};

TEST_F(OutputBinary, AnOutputThatCannotBeWrittenIsTheRunsError) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  struct Target {
    std::string redirection;
    std::string reason;
  };
  // A size limit of 0 still lets the file be created; the first byte written fails. That also
  // raises SIGXFSZ, which kills a process by default, so an exit status of 1 shows the signal is
  // not left to do so.
  const Target targets[] = {
      {"exec >/dev/full", "No space left on device (os error 28)"},
      {"ulimit -f 0; exec >" + dir.file("out"), "File too large (os error 27)"},
      {"exec 1</dev/null", "Bad file descriptor (os error 9)"},
  };
  // A mix of commands with and without a request to the service, as the rule should not depend on
  // where the text came from.
  const std::vector<std::vector<std::string>> commands = {
      {"--help"},   {"version"},        {"ruler"}, {"accounts"},
      {"timeline"}, {"whois", "alice"}, {"list"},  // a group's help
  };
  for (const Target& target : targets) {
    for (const auto& words : commands) {
      SCOPED_TRACE(target.redirection + " " + ::testing::PrintToString(words));
      const ProcessResult result = run(words, target.redirection);
      EXPECT_EQ(result.exit_status, 1);
      // The message starts with the full path because the shell passed it on as the program's
      // name.
      EXPECT_EQ(result.err, program + ": I/O error: " + target.reason + "\n");
    }
  }
}

TEST_F(OutputBinary, AReaderThatWentAwayIsNoFailure) {
  for (const auto& words : std::vector<std::vector<std::string>>{{"--help"}, {"timeline"}}) {
    SCOPED_TRACE(::testing::PrintToString(words));
    ProcessRun run;
    run.program = program;
    run.argv = {"vell", "--profile", vell.settings_path()};
    run.argv.insert(run.argv.end(), words.begin(), words.end());
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()}};
    // No shell here: the output's reading end is gone, so a write meets a broken pipe, which must
    // end the run quietly with status 0.
    run.close_stdout = true;
    const ProcessResult result = run_process(run);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(OutputBinary, AChangeWhoseConfirmationCannotBeShownStaysMade) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string path = dir.file("settings.yml");
  testing::write_text_file(path, testing::read_fixture("accounts_rc.yaml"), 0600);
  // The command works on its own copy of the settings, which is read back below to show that the
  // change was saved although the run failed.
  const ProcessResult result = run({"set", "active", "zed"}, "exec >/dev/full", path);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, program + ": I/O error: No space left on device (os error 28)\n");
  auto settings = load_rc(path);
  ASSERT_TRUE(settings.has_value());
  // The name alone was typed; the stored default is the full key, with "z1" filled in.
  EXPECT_EQ(settings->configuration.default_profile, (ProfileKey{"zed", "z1"}));
}

}  // namespace
}  // namespace vell
