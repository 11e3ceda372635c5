// The built program, run as a child process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/paths.h"
#include "support/process.h"
#include "support/ruler.h"

namespace vell {
namespace {

using testing::ProcessResult;
using testing::ProcessRun;
using testing::run_process;
using testing::run_vell_binary;

// Both conditions are needed, as a text ending in two line feeds also ends in one. Empty text
// fails.
bool ends_in_one_line_feed(const std::string& text) {
  return text.ends_with("\n") && !text.ends_with("\n\n");
}

TEST(Binary, HelpVersionAndUsageErrors) {
  // No arguments at all is a request for help, not a usage error: the text goes to standard output
  // with status 0.
  const ProcessResult bare = run_vell_binary({});
  EXPECT_EQ(bare.exit_status, 0);
  EXPECT_TRUE(bare.out.starts_with("Usage: vell [OPTIONS] [SUBCOMMAND]\n")) << bare.out;
  EXPECT_TRUE(ends_in_one_line_feed(bare.out));
  EXPECT_EQ(bare.err, "");

  for (const char* flag : {"--version", "-v"}) {
    SCOPED_TRACE(flag);
    const ProcessResult version = run_vell_binary({flag});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "6.0.0\n");
  }

  const ProcessResult unknown = run_vell_binary({"nosuchcommand"});
  // Usage errors end with 2 and write to standard error only; commands that fail while running end
  // with 1, as in the tests below.
  EXPECT_EQ(unknown.exit_status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("nosuchcommand"), std::string::npos);
  EXPECT_TRUE(ends_in_one_line_feed(unknown.err)) << unknown.err;

  const ProcessResult group = run_vell_binary({"list"});
  // A group named without a subcommand shows its help and succeeds, like the bare program.
  EXPECT_EQ(group.exit_status, 0);
  EXPECT_NE(group.out.find("Usage: vell list"), std::string::npos) << group.out;
  EXPECT_TRUE(ends_in_one_line_feed(group.out));
}

TEST(Binary, HelpThroughAliases) {
  // Each row pairs the words typed with the start of the help expected. The usage line shows the
  // command's main name and not the alias, so "set default" answers with "vell set active".
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"dms", "--help"},
       "Returns the 20 most recent Direct Messages sent to you.\n"
       "Usage: vell direct_messages"},
      {{"set", "default", "-h"}, "Set your active account.\nUsage: vell set active"},
      {{"delete", "tweet", "--help"}, "Delete Tweets.\nUsage: vell delete status"},
  };
  for (const auto& [arguments, head] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProcessResult help = run_vell_binary(arguments);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_TRUE(help.out.starts_with(head)) << help.out;
    EXPECT_TRUE(ends_in_one_line_feed(help.out));
    EXPECT_EQ(help.err, "");
  }
}

TEST(Binary, RulerBytes) {
  const ProcessResult ruler = run_vell_binary({"ruler", "-i", "+3"});
  EXPECT_EQ(ruler.exit_status, 0);
  // The three blanks come first and are not counted: the scale starts after them and runs to 280.
  // Each number ends just before the bar that stands at its column, so the bar after 20 is the
  // twentieth character of the scale.
  EXPECT_EQ(ruler.out,
            "   ....:....|....:..20|....:....|....:..40|....:....|....:..60|....:....|....:..80|"
            "....:....|....:.100|....:....|....:.120|....:....|....:.140|....:....|....:.160|"
            "....:....|....:.180|....:....|....:.200|....:....|....:.220|....:....|....:.240|"
            "....:....|....:.260|....:....|....:.280|\n");
  EXPECT_EQ(ruler.err, "");
}

TEST(Binary, ProgramNames) {
  // Usage texts show the last component of argv[0]; error lines the whole of it.
  ProcessRun full;
  // argv[0] is only text handed to the child. The program to run is a separate field, so nothing
  // has to exist at this path.
  full.argv = {"/usr/local/bin/vell", "--help"};
  EXPECT_TRUE(run_process(full).out.starts_with("Usage: vell [OPTIONS]"));
  full.argv = {"/usr/local/bin/vell", "set", "active"};
  const ProcessResult failed = run_process(full);
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_TRUE(failed.err.starts_with("/usr/local/bin/vell: ")) << failed.err;

  ProcessRun invalid;
  // The byte FF makes argv[0] invalid UTF-8. Both the head of error lines and the hint to run
  // --help then fall back to plain "vell".
  invalid.argv = {"bad\xff", "set", "active"};
  const ProcessResult headed = run_process(invalid);
  EXPECT_TRUE(headed.err.starts_with("vell: ")) << headed.err;
  invalid.argv = {"bad\xff", "nosuch"};
  EXPECT_NE(run_process(invalid).err.find("'vell --help'"), std::string::npos);

  // Started through a link with another name: that name, except in the help
  // of a group given alone.
  const std::filesystem::path link =
      std::filesystem::temp_directory_path() / ("vell-" + std::to_string(::getpid()));
  // create_symlink fails when the path exists, and a link may remain from an interrupted run that
  // had the same process id. Removing a path that does not exist is no error.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(testing::vell_binary(), link);
  ProcessRun linked;
  linked.program = link.string();
  // The link's path is given as argv[0] too, since the name in the usage text is taken from there.
  linked.argv = {link.string(), "--help"};
  const ProcessResult root = run_process(linked);
  linked.argv = {link.string(), "list"};
  const ProcessResult group = run_process(linked);
  std::filesystem::remove(link);
  EXPECT_TRUE(root.out.starts_with("Usage: " + link.filename().string() + " [OPTIONS]"))
      << root.out;
  EXPECT_NE(group.out.find("Usage: vell list"), std::string::npos) << group.out;
}

TEST(Binary, EchoedArgumentsStayOneEscapedLine) {
  // Words that would write the clipboard, clear the screen or forge a line
  // come back escaped, each report line one line.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Control characters come back as visible escapes while the printable rest stays as typed.
  // U+009B is a control character of two bytes in UTF-8 and is escaped once, as \x9b. Its literal
  // is split before "1m" because a hex escape takes in every hex digit that follows, and the 1
  // would become part of it. The first two rows fail while the arguments are read, so they end
  // with 2 and a hint; the third fails when the command looks up the name.
  const Case cases[] = {
      {{"\x1b]52;c;aGk=\x07\r\nvell: forged"},
       2,
       "error: The following argument was not expected: \\x1b]52;c;aGk=\\x07\\r\\nvell: forged\n"
       "Run 'vell --help' for more information.\n"},
      {{"followers", "--sort", "x\x1b[2J\n\n"},
       2,
       "error: --sort: x\\x1b[2J\\n\\n not in "
       "{favorites,followers,friends,listed,screen_name,since,tweets,tweeted}\n"
       "Run 'vell followers --help' for more information.\n"},
      {{"--profile", "/nonexistent/rc", "set", "active",
        "bob\xC2\x9B"
        "1m\nx"},
       1,
       "vell: Username bob\\x9b1m\\nx is not found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ProcessResult result = run_vell_binary(c.arguments);
    EXPECT_EQ(result.exit_status, c.status);
    EXPECT_EQ(result.out, "");
    // The whole text is compared, so a single raw control byte or an extra line fails the row.
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(Binary, ClosedStandardOutputIsNoCrash) {
  // With SIGPIPE ignored the failed write is ignored too: status 0, no signal.
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{"vell", "--help"}, std::vector<std::string>{"vell", "ruler"},
        std::vector<std::string>{"vell", "-v"}}) {
    ProcessRun run;
    run.argv = argv;
    // SIGPIPE belongs to a pipe that is open but has no reader left. A run started with descriptor
    // 1 itself closed is another case and ends with status 1.
    run.close_stdout = true;
    const ProcessResult result = run_process(run);
    // The signal is checked apart from the status, because a child killed by a signal has no exit
    // status of its own.
    EXPECT_EQ(result.signal, 0) << argv[1];
    EXPECT_EQ(result.exit_status, 0) << argv[1];
  }
}

TEST(Binary, StartsWithoutHome) {
  // No HOME and no environment at all: the settings path falls back to the
  // password database or the working directory, never a crash.
  ProcessRun run;
  run.argv = {"vell", "ruler"};
  run.clear_env = true;
  const ProcessResult result = run_process(run);
  EXPECT_EQ(result.exit_status, 0);
  // The ruler is fixed text, so the whole output can be compared without any account or service.
  EXPECT_EQ(result.out, std::string(testing::kRuler) + "\n");
}

}  // namespace
}  // namespace vell
