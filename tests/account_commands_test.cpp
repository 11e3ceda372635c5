// The account commands through the runner: `accounts`, `set active` and
// `delete account` on a settings file in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/paths.h"
#include "support/rc_dump.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

using testing::dump_rc;
using testing::read_text_file;
using testing::TempDir;
using testing::write_text_file;

// Two profiles written out of order, the active pair in other letter cases.
const std::string kSettings = testing::read_fixture("accounts_rc.yaml");

using Words = std::vector<std::string>;

// Folds both results into one string, so a single comparison covers what the command printed or
// the error it returned. On an error, whatever was already written to `out` is dropped.
std::string outcome(const Expected<int, CliError>& result, const StringOutputStream& out) {
  return result ? out.text() : "error: " + cli_error_text(result.error());
}

class AccountCommands : public ::testing::Test {
 protected:
  // Each test starts from the same bytes; a test that needs other settings overwrites the file or
  // points `path_` elsewhere before running a command.
  void SetUp() override { write_text_file(path_, kSettings, 0600); }

  // Checks standard error here, so a failure must come back as the returned error and not be
  // printed by the command. EXPECT is used since ASSERT would need a function returning void.
  Expected<int, CliError> run(const Words& path, const Words& args, StringOutputStream& out) {
    StringOutputStream err;
    StringInputStream in("");
    Console console{out, err, in};
    auto status = run_command(path, ParsedOptions{}, args, path_, ServiceBases{}, console);
    EXPECT_EQ(err.text(), "");
    return status;
  }
  std::string accounts() {
    StringOutputStream out;
    return outcome(run({"accounts"}, {}, out), out);
  }
  std::string set_active(const Words& args) {
    StringOutputStream out;
    return outcome(run({"set", "active"}, args, out), out);
  }
  std::string delete_(const Words& args) {
    StringOutputStream out;
    return outcome(run({"delete", "account"}, args, out), out);
  }
  // Reads the file back through the loader, so the comparison is about stored content and not
  // about YAML layout.
  std::string stored() { return dump_rc(load_rc(path_).value()); }

  // Must stay above `path_`, whose initialiser uses it: members are initialised in the order they
  // are declared.
  TempDir dir_;
  std::string path_ = dir_.file("rc");
};

TEST_F(AccountCommands, AccountsListsInByteOrderAndMarksTheActiveKey) {
  EXPECT_EQ(accounts(), "alice\n  k1\n  k2 (active)\nzed\n  z1\n");
  EXPECT_EQ(read_text_file(path_), kSettings);  // listing never writes
}

TEST_F(AccountCommands, AccountsWithoutAFilePrintsNothing) {
  // The parent directory is absent as well, so the last check shows that listing creates neither
  // the file nor its directory.
  path_ = dir_.file("none/.vellrc");
  EXPECT_EQ(accounts(), "");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("none")));
}

TEST_F(AccountCommands, AccountsReportsAnUnreadableFile) {
  write_text_file(path_, "profiles: [\n");
  EXPECT_EQ(accounts(),
            "error: YAML parse error: did not find expected node content at line 2 column 1, while "
            "parsing a flow node at line 2 column 1");
}

TEST_F(AccountCommands, SettingsWhoseAliasesMultiplyAreRefusedAndKept) {
  // 66 KB naming four million accounts through one alias per profile.
  const std::string bomb = testing::read_fixture("alias_bomb_rc.yaml");
  write_text_file(path_, bomb, 0600);
  const std::string refused =
      "error: YAML parse error: repetition limit exceeded: with the nodes that aliases repeat, "
      "the settings hold more than the limit of 65536 YAML nodes at line ";
  for (const std::string& outcome : {accounts(), set_active({"p1"})}) {
    // Compared as a prefix because the message goes on with a position that this test leaves open.
    EXPECT_TRUE(outcome.starts_with(refused)) << outcome;
  }
  EXPECT_EQ(read_text_file(path_), bomb);
}

TEST_F(AccountCommands, SetActiveSavesTheProfileAndConfirmsTheUserName) {
  // `AL` finds the profile alice by its first letters in another case, and the third word is
  // dropped. The message shows the user name kept in the credentials, `Alice`, not the profile's
  // key `alice`.
  EXPECT_EQ(set_active({"AL", "k1", "ignored"}), "Active account has been updated to Alice.\n");
  // The pair is saved in the profile's own spelling, `alice|k1`, not as typed.
  EXPECT_EQ(stored(),
            "active=[alice|k1] alice{k1=Alice///t1//<none>,k2=Alice///t2//<none>} "
            "zed{z1=zed/////<none>}");
  EXPECT_EQ(accounts(), "alice\n  k1 (active)\n  k2\nzed\n  z1\n");

  // With no key given, the profile's key is chosen: `z` leads to zed and its one key, z1.
  EXPECT_EQ(set_active({"z"}), "Active account has been updated to zed.\n");
  EXPECT_EQ(accounts(), "alice\n  k1\n  k2\nzed\n  z1 (active)\n");
}

TEST_F(AccountCommands, SetActiveFailuresWriteNothing) {
  EXPECT_EQ(
      set_active({}),
      "error: Missing required argument for command set active: expected at least 1 arguments");
  EXPECT_EQ(set_active({"alice", "k3"}), "error: Consumer key k3 is missing for profile alice");
  EXPECT_EQ(set_active({"bob"}), "error: Username bob is not found.");
  EXPECT_EQ(read_text_file(path_), kSettings);

  // The argument check comes before the file is read.
  write_text_file(path_, "~");
  EXPECT_EQ(
      set_active({}),
      "error: Missing required argument for command set active: expected at least 1 arguments");
}

TEST_F(AccountCommands, SetActiveIgnoresAFailedConfirmation) {
  StringOutputStream out;
  // The first write already fails, yet the command succeeds, because the new pair is in the file
  // whether or not the message is seen.
  out.fail_after(0);
  EXPECT_TRUE(run({"set", "active"}, {"zed"}, out).has_value());
  EXPECT_EQ(load_rc(path_)->configuration.default_profile, (ProfileKey{"zed", "z1"}));
}

TEST_F(AccountCommands, NamesFromTheFileAreShownAsText) {
  // A settings file is outside text: its names never act on the terminal
  // nor start a line of their own.
  write_text_file(path_,
                  "configuration:\n  default_profile: [\"e\\e[2J\\nvil\", k]\n"
                  "profiles:\n  \"e\\e[2J\\nvil\":\n    \"k\\r\":\n      username: x\n"
                  "    k:\n      username: \"e\\e[2J\\nvil\"\n",
                  0600);
  // YAML turns `\e` and `\n` in the quoted names into a real escape byte and line break; the
  // listing must print them as the visible characters `\x1b` and `\n`.
  EXPECT_EQ(accounts(), "e\\x1b[2J\\nvil\n  k (active)\n  k\\r\n");
  // This text comes from the user name field, a second path from the file to the terminal that
  // needs the same escaping.
  EXPECT_EQ(set_active({"E", "k"}), "Active account has been updated to e\\x1b[2J\\nvil.\n");
}

TEST_F(AccountCommands, DeleteAccountRemovesKeysAndProfiles) {
  EXPECT_EQ(delete_({"alice", "k1", "ignored"}), "");
  // Deleting k1 leaves the active pair untouched, down to its stored spelling `ALICE|K2`, since k2
  // still exists.
  EXPECT_EQ(stored(), "active=[ALICE|K2] alice{k2=Alice///t2//<none>} zed{z1=zed/////<none>}");
  // Without a key the whole profile goes, again found by a prefix in another letter case.
  EXPECT_EQ(delete_({"Z"}), "");
  EXPECT_EQ(stored(), "active=[ALICE|K2] alice{k2=Alice///t2//<none>}");
  // The last key takes its profile, and the active pair naming it, along.
  EXPECT_EQ(delete_({"alice", "k2"}), "");
  EXPECT_EQ(stored(), "");
}

TEST_F(AccountCommands, DeleteAccountFailuresWriteNothing) {
  EXPECT_EQ(
      delete_({}),
      "error: Missing required argument for command delete account: expected at least 1 arguments");
  EXPECT_EQ(delete_({"zed", "z2"}), "error: Consumer key z2 is missing for profile zed");
  // A name that fits several profiles is refused with the candidates listed; deleting the first
  // match could remove the wrong account.
  EXPECT_EQ(delete_({""}), "error: Username  is ambiguous, matching alice, zed");
  EXPECT_EQ(read_text_file(path_), kSettings);
}

}  // namespace
}  // namespace vell
