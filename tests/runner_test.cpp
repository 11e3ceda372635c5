// The command runner: its index against the command scripts, the order of
// its steps by what a row needs, the unsupported-path answer and the
// argument minimums.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>

#include "manifest/command_set.h"
#include "runner/command_index.h"
#include "runner/run_command.h"
#include "settings/profiles.h"
#include "settings/rc_file.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"
#include "support/test_backend.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::TempDir;
using Words = std::vector<std::string>;

// Begins with the quote that closes the path, so an expected message is the opening words, the
// path as shown, and this tail.
constexpr const char* kUnsupportedTail =
    "'. If this is a legacy alias, run `vell --help` to inspect available commands.\n";

struct RunnerResult {
  Expected<int, CliError> status;
  std::string out;
  std::string err;
};

// Runs commands in-process against a settings file in a temporary directory and a fake service.
// Members are initialised in declaration order: the backend needs the fake, and settings_path
// needs dir. SetUp writes settings with an active account, which a test may overwrite before it
// calls run.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(save_rc(testing::sample_settings(), settings_path).has_value());
  }

  RunnerResult run(const Words& path, const Words& args = {},
                   const ParsedOptions& options = ParsedOptions{}) {
    StringOutputStream out;
    StringOutputStream err;
    StringInputStream in("");
    Console console{out, err, in};
    // Passing the fixture's backend, which already holds a token, sends a command's requests to
    // the fake without a token request first. Returned errors are not printed here, so the tests
    // can tell an error result from text a command wrote.
    auto status = run_command(path, options, args, settings_path, fake.bases(), console,
                              system_clock(), &backend);
    return {std::move(status), out.text(), err.text()};
  }

  FakeService fake;
  HttpBackend backend = testing::backend_for(fake, std::string("token"));
  TempDir dir;
  std::string settings_path = dir.file("settings.yml");
};

TEST(CommandIndex, HoldsEveryCommandOfTheScriptsOnce) {
  const CommandSet commands = load_command_set(embedded_scripts());
  std::set<std::string> scripted;
  for (const CommandSpec& command : commands.commands) {
    // A command with children is only a group: its children are listed as "group word", and the
    // group's own word is not expected in the index.
    if (command.children.empty()) scripted.insert(command.word);
    for (const CommandSpec& child : command.children) {
      scripted.insert(command.word + " " + child.word);
    }
  }
  std::set<std::string> indexed;
  std::set<std::string> remote;
  std::set<std::string> file_waives_minimum;
  std::set<std::string> runs_without_account;
  for (const CommandRow& row : command_index()) {
    const std::string text = row.group.empty()
                                 ? std::string(row.word)
                                 : std::string(row.group) + " " + std::string(row.word);
    // The set would hide a duplicate, so the result of the insertion is checked.
    EXPECT_TRUE(indexed.insert(text).second) << "twice: " << text;
    Words path;
    if (!row.group.empty()) path.emplace_back(row.group);
    path.emplace_back(row.word);
    // Addresses are compared, so the lookup must return this very row and not an equal one. For
    // the same reason the loop takes each row by reference.
    EXPECT_EQ(find_command(path), &row) << text;
    EXPECT_NE(row.body, nullptr) << "no body: " << text;
    // authorize is counted by name, whatever its row says it needs.
    if (row.needs == Needs::Backend || text == "authorize") remote.insert(text);
    if ((row.flags & kFileWaivesMinimum) != 0) file_waives_minimum.insert(text);
    if ((row.flags & kRunsWithoutAccount) != 0) runs_without_account.insert(text);
  }
  EXPECT_EQ(file_waives_minimum, (std::set<std::string>{"update"}));
  EXPECT_EQ(runs_without_account, (std::set<std::string>{"whoami"}));
  // Equal sets rule out both a scripted command without a row and a row without a script.
  EXPECT_EQ(indexed, scripted);
  // The five local commands, and the 70 that the run context hands on.
  std::set<std::string> local;
  // set_difference needs sorted input, which the ordered sets provide. Five local and 70 remote
  // commands make 75 rows in all.
  std::set_difference(indexed.begin(), indexed.end(), remote.begin(), remote.end(),
                      std::inserter(local, local.end()));
  EXPECT_EQ(local, (std::set<std::string>{"accounts", "delete account", "ruler", "set active",
                                          "version"}));
  EXPECT_EQ(remote.size(), 70u);
}

// Lookup takes the exact words, with the same case and the same count: no prefixes, no aliases, no
// skipped empty word. An unknown path is not an error result but a normal return of status 2 with
// a message on the error stream.
TEST_F(Runner, UnsupportedPathsAnswerWithStatusTwo) {
  // Each path, and the path as the answer shows it.
  const std::pair<Words, const char*> paths[] = {{{}, ""},
                                                 {{"list", "lists"}, "list lists"},
                                                 {{"delete", "status", "now"}, "delete status now"},
                                                 {{"Timeline"}, "Timeline"},
                                                 {{"time"}, "time"},
                                                 {{"tl"}, "tl"},  // aliases never reach the runner
                                                 {{"", "timeline"}, " timeline"},
                                                 {{"timeline", "timeline"}, "timeline timeline"},
                                                 {{"list", "make"}, "list make"}};
  for (const auto& [path, shown] : paths) {
    SCOPED_TRACE(std::string("path '") + shown + "'");
    // Arguments are supplied so that a wrongly matched command could not hide behind a
    // missing-argument error.
    const RunnerResult result = run(path, {"x", "y"});
    ASSERT_TRUE(result.status.has_value()) << cli_error_text(result.status.error());
    EXPECT_EQ(*result.status, 2);
    EXPECT_EQ(result.err, std::string("Unsupported command path '") + shown + kUnsupportedTail);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(run({}).err, std::string("Unsupported command path '") + kUnsupportedTail);
  // The words come back escaped, on the one line.
  EXPECT_EQ(
      run({"time\x1b[2J", "a\r\nvell: forged"}).err,
      std::string("Unsupported command path 'time\\x1b[2J a\\r\\nvell: forged") + kUnsupportedTail);
  EXPECT_TRUE(fake.requests().empty());
}

// An unclosed bracket makes the file invalid YAML. The unknown path shows the order: with readable
// settings it would return status 2, but here the settings error comes first. That error is
// returned to the caller and nothing is printed.
TEST_F(Runner, UnreadableSettingsFailBeforeThePathIsLookedAt) {
  testing::write_text_file(settings_path, "configuration: [unclosed\n");
  for (const Words& path : {Words{"timeline"}, Words{"no", "such", "path"}, Words{"open"}}) {
    SCOPED_TRACE(::testing::PrintToString(path));
    const RunnerResult result = run(path, {"x"});
    ASSERT_FALSE(result.status.has_value());
    EXPECT_TRUE(std::holds_alternative<RcError>(result.status.error()));
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(Runner, TooFewArgumentsFailBeforeAnyRequest) {
  // Each path, the command as the error names it, and its minimum.
  const std::tuple<Words, const char*, std::uint64_t> cases[] = {
      {{"status"}, "status", 1},
      {{"reply"}, "reply", 1},
      {{"favorite"}, "favorite", 1},
      {{"retweet"}, "retweet", 1},
      {{"reach"}, "reach", 1},
      {{"open"}, "open", 1},
      {{"update"}, "update", 1},
      {{"delete", "status"}, "delete status", 1},
      {{"delete", "favorite"}, "delete favorite", 1},
  };
  for (const auto& [path, command, minimum] : cases) {
    SCOPED_TRACE(command);
    const RunnerResult result = run(path);
    ASSERT_FALSE(result.status.has_value());
    const auto* missing = std::get_if<MissingArgument>(&result.status.error());
    // get_if gives null for another kind of error, so this has to stop the test before the pointer
    // is used.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->command, command);
    EXPECT_EQ(missing->expected, minimum);
    EXPECT_EQ(result.out + result.err, "");
  }
  EXPECT_TRUE(fake.requests().empty());

  // An attached file stands in for the message of `update`: the run goes on
  // (and fails on the missing file instead).
  ParsedOptions with_file;
  // The file does not exist, so an IoError proves that the run got past the argument check and
  // tried to read it.
  with_file.set_text("file", dir.file("missing.png"));
  const RunnerResult update = run({"update"}, {}, with_file);
  ASSERT_FALSE(update.status.has_value());
  EXPECT_TRUE(std::holds_alternative<IoError>(update.status.error()));
}

TEST_F(Runner, WithoutAnActiveAccount) {
  RcData settings;
  // A stored profile alone does not make an active account: default_profile stays unset. Saving
  // replaces the settings that SetUp wrote.
  settings.profiles["alice"]["ck-alice"] = testing::sample_credentials();
  ASSERT_TRUE(save_rc(settings, settings_path).has_value());
  // The hint of `whoami`, with nothing sent.
  const RunnerResult whoami = run({"whoami"});
  EXPECT_EQ(whoami.status.value(), 0);
  EXPECT_EQ(whoami.err,
            "You haven't authorized an account, run `vell authorize` to get started.\n");

  // Every other command stops before its body, the backend given or not.
  const RunnerResult refused = run({"update"}, {"hi"});
  ASSERT_FALSE(refused.status.has_value());
  EXPECT_EQ(cli_error_text(refused.status.error()), "No active credentials found in profile");
  EXPECT_TRUE(fake.requests().empty());

  // A body run without an active account names "unknown" in confirmations.
  fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret)
      .on_post("/2/tweets", testing::Reply::json(R"({"data": {"id": "1"}})"));
  const Words path = {"update"};
  const Words args = {"hi"};
  const ParsedOptions options;
  const std::string active_user = active_user_name(settings);
  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  const ServiceBases bases = fake.bases();
  // Calling the body directly bypasses the account check in run_command, which has just refused
  // these settings. active_user is "unknown" because no default_profile is set, and the body takes
  // the name for its confirmation from here. The fake checks the signature of this post.
  CommandContext context{path,        options, args,    settings,       settings_path,
                         active_user, bases,   console, system_clock(), &backend};
  EXPECT_EQ(find_command(path)->body(context).value(), 0);
  EXPECT_TRUE(out.text().starts_with("Tweet posted by @unknown.\n")) << out.text();
}

// What a row needs decides what the runner reads before its body: `ruler`
// and `version` never touch the settings file, the account commands read it
// after their argument check, and every remote command before anything else.
TEST_F(Runner, WhatARowNeedsDecidesWhatIsRead) {
  const RunnerResult accounts = run({"accounts"});
  EXPECT_EQ(accounts.status.value(), 0);
  EXPECT_EQ(accounts.out, "alice\n  ck-alice (active)\n");
  // The argument is present and the file is readable, so this error comes from looking up the name
  // in the settings.
  const RunnerResult unknown = run({"set", "active"}, {"bob"});
  ASSERT_FALSE(unknown.status.has_value());
  EXPECT_EQ(cli_error_text(unknown.status.error()), "Username bob is not found.");

  // From here on the file is broken, so a command that succeeds cannot have depended on reading
  // it.
  testing::write_text_file(settings_path, "configuration: [unclosed\n");
  const RunnerResult ruler = run({"ruler"}, {"extra"});
  EXPECT_EQ(ruler.status.value(), 0);
  EXPECT_EQ(ruler.out.size(), 281u);
  const RunnerResult version = run({"version"});
  EXPECT_EQ(version.status.value(), 0);
  EXPECT_EQ(version.out, "6.0.0\n");

  // Two runs show the order of the steps: without an argument the broken file goes unnoticed and
  // MissingArgument is returned, and with one the run gets as far as reading the file and fails
  // there.
  for (const Words& path : {Words{"set", "active"}, Words{"delete", "account"}}) {
    SCOPED_TRACE(::testing::PrintToString(path));
    const RunnerResult missing = run(path);
    ASSERT_FALSE(missing.status.has_value());
    EXPECT_TRUE(std::holds_alternative<MissingArgument>(missing.status.error()));
    const RunnerResult broken = run(path, {"alice"});
    ASSERT_FALSE(broken.status.has_value());
    EXPECT_TRUE(std::holds_alternative<RcError>(broken.status.error()));
  }
  // These need no argument, so they fail on the file directly. Even whoami returns the error
  // instead of its hint, which is meant for readable settings without an active account.
  for (const Words& path : {Words{"accounts"}, Words{"authorize"}, Words{"whoami"}}) {
    SCOPED_TRACE(path[0]);
    const RunnerResult broken = run(path);
    ASSERT_FALSE(broken.status.has_value());
    EXPECT_TRUE(std::holds_alternative<RcError>(broken.status.error()));
    EXPECT_EQ(broken.out + broken.err, "");
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST(ActiveUserName, TheStoredNameOrUnknown) {
  RcData settings;
  EXPECT_EQ(active_user_name(settings), "unknown");
  // The name is returned as stored, even when it is empty; "unknown" stands in when no
  // default_profile is set at all.
  for (const char* name : {"Alice", "", "unknown"}) {
    settings.configuration.default_profile = ProfileKey{name, "k"};
    EXPECT_EQ(active_user_name(settings), name);  // even one the profiles lack
  }
}

TEST(RunnerThroughTheProgram, MissingArguments) {
  FakeService fake;
  testing::VellSession vell(fake);
  // The alias post is resolved to update before the runner sees it, so the error names update.
  // Here the program turns the returned MissingArgument into status 1 and a line with its own
  // prefix, which the runner itself does not print.
  const testing::VellOutcome update = vell.run({"post"});
  EXPECT_EQ(update.status, 1);
  EXPECT_EQ(update.err,
            "vell: Missing required argument for command update: expected at least 1 "
            "arguments\n");
  EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace vell
