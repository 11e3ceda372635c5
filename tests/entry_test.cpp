// The start-up run whole, in process, with in-memory streams.
#include "runner/entry.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/env_guard.h"
#include "support/ruler.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs without --profile read ~/.vellrc: HOME is an empty directory here.
Outcome run(std::vector<std::string> argv) {
  testing::TempDir home;
  testing::EnvGuard env;
  env.set("HOME", home.path());
  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  const int status = run_vell(argv, ServiceBases{}, console);
  return {status, out.text(), err.text()};
}

TEST(Entry, HelpAndVersion) {
  const Outcome bare = run({"vell"});
  EXPECT_EQ(bare.status, 0);
  EXPECT_TRUE(bare.out.starts_with("Usage: vell [OPTIONS] [SUBCOMMAND]\n")) << bare.out;
  EXPECT_EQ(bare.err, "");
  EXPECT_EQ(run({}).out, bare.out);
  EXPECT_EQ(run({"vell", "--color", "never"}).out, bare.out);

  const Outcome help = run({"vell", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, bare.out);

  for (const char* flag : {"--version", "-v"}) {
    SCOPED_TRACE(flag);
    const Outcome version = run({"vell", flag});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "6.0.0\n");
    EXPECT_EQ(version.err, "");
  }
  EXPECT_EQ(run({"vell", "version", "extra", "words"}).out, "6.0.0\n");
  EXPECT_EQ(run({"vell", "-C", "never", "version"}).out, "6.0.0\n");
}

TEST(Entry, GroupAloneShowsItsHelpUnderThePlainName) {
  const Outcome list = run({"/opt/vell-dev", "list", "--color", "never", "-P", "x"});
  EXPECT_EQ(list.status, 0);
  EXPECT_TRUE(list.out.starts_with("Do various things with lists.\nUsage: vell list")) << list.out;
  EXPECT_NE(list.out.find("information, details"), std::string::npos);
  EXPECT_EQ(list.err, "");
  // A group's own help asked for directly uses the name that was typed.
  EXPECT_NE(run({"/opt/vell-dev", "list", "--help"}).out.find("Usage: vell-dev list"),
            std::string::npos);
}

TEST(Entry, UsageErrorsGoToStandardError) {
  const Outcome unknown = run({"vell", "nosuchcommand"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_TRUE(unknown.err.ends_with("\n") && !unknown.err.ends_with("\n\n")) << unknown.err;
  EXPECT_EQ(run({"vell", "dm", "alice"}).status, 2);
  EXPECT_EQ(run({"vell", "list", "bogus"}).status, 2);
}

TEST(Entry, Ruler) {
  EXPECT_EQ(run({"vell", "ruler"}).out, std::string(testing::kRuler) + "\n");
  EXPECT_EQ(run({"vell", "ruler", "--indent=+2"}).out, "  " + std::string(testing::kRuler) + "\n");
  EXPECT_EQ(run({"vell", "ruler", "-i", "-3"}).out, std::string(testing::kRuler) + "\n");
  EXPECT_EQ(run({"vell", "ruler", "extra"}).status, 0);
}

TEST(Entry, AliasesAndOptionPlacesReachTheSameCommand) {
  // Whatever the account commands answer, the alias and the canonical word,
  // and the two places of a global option, get the same answer.
  // A settings file that does not exist: nothing is found, nothing is written.
  EXPECT_EQ(run({"vell", "--profile", "/nonexistent/rc", "set", "default", "alice"}).err,
            run({"vell", "--profile", "/nonexistent/rc", "set", "active", "alice"}).err);
  EXPECT_EQ(run({"vell", "--profile", "/nonexistent/rc", "accounts"}).err,
            run({"vell", "accounts", "--profile", "/nonexistent/rc"}).err);
  const Outcome missing = run({"vell", "set", "account"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.starts_with("vell: ")) << missing.err;
}

TEST(Entry, FailedWritesKeepTheStatus) {
  StringOutputStream out;
  StringOutputStream err;
  out.fail_after(0);
  err.fail_after(0);
  StringInputStream in("");
  Console console{out, err, in};
  EXPECT_EQ(run_vell({"vell", "--help"}, ServiceBases{}, console), 0);
  EXPECT_EQ(run_vell({"vell", "ruler"}, ServiceBases{}, console), 0);
  EXPECT_EQ(run_vell({"vell", "version"}, ServiceBases{}, console), 0);
  EXPECT_EQ(run_vell({"vell", "help"}, ServiceBases{}, console), 2);
}

// What the early end of the process saw when it was called.
struct EndSeen {
  int calls = 0;
  int status = -1;
  std::string out;
};
EndSeen end_seen;

void record_end(Console& console, int status) {
  ++end_seen.calls;
  end_seen.status = status;
  end_seen.out = static_cast<StringOutputStream&>(console.out).text();
}

TEST(Entry, TheProcessMayEndOnceACommandHasSucceeded) {
  // Called once the command's output is all there; never for a failure,
  // whose error must be reported first.
  testing::TempDir home;
  testing::EnvGuard env;
  env.set("HOME", home.path());
  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  console.end_process = record_end;

  end_seen = {};
  EXPECT_EQ(run_vell({"vell", "ruler"}, ServiceBases{}, console), 0);
  EXPECT_EQ(end_seen.calls, 1);
  EXPECT_EQ(end_seen.status, 0);
  EXPECT_EQ(end_seen.out, std::string(testing::kRuler) + "\n");

  end_seen = {};
  EXPECT_EQ(run_vell({"vell", "set", "active", "nobody"}, ServiceBases{}, console), 1);
  EXPECT_EQ(end_seen.calls, 0);
  EXPECT_NE(err.text(), "");
}

// An output on a full disk: every write fails.
class FullDisk final : public OutputStream {
 protected:
  Expected<void, IoError> do_write(std::string_view) override {
    return Unexpected(IoError::from_errno(ENOSPC));
  }
};

TEST(Entry, AnOutputThatFailedIsReportedBeforeTheProcessMayEnd) {
  testing::TempDir home;
  testing::EnvGuard env;
  env.set("HOME", home.path());
  FullDisk out;
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  console.end_process = record_end;

  end_seen = {};
  EXPECT_EQ(run_vell({"vell", "ruler"}, ServiceBases{}, console), 1);
  EXPECT_EQ(end_seen.calls, 0);
  EXPECT_EQ(err.text(), "vell: I/O error: No space left on device (os error 28)\n");
}

}  // namespace
}  // namespace vell
