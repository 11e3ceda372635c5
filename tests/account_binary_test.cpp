// The account commands through the built program, on settings files in a
// temporary directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/paths.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

using testing::file_mode;
using testing::ProcessResult;
using testing::ProcessRun;
using testing::read_text_file;
using testing::run_process;
using testing::run_vell_binary;
using testing::TempDir;
using testing::write_text_file;

const std::string kSettings = testing::read_fixture("accounts_rc.yaml");

// What a run printed, as one text: "status | standard output | standard error".
std::string outcome(const ProcessResult& run) {
  return std::to_string(run.exit_status) + " | " + run.out + " | " + run.err;
}

class AccountBinary : public ::testing::Test {
 protected:
  void SetUp() override { write_text_file(path_, kSettings, 0644); }

  std::string vell(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--profile", path_});
    return outcome(run_vell_binary(arguments));
  }

  TempDir dir_;
  std::string path_ = dir_.file("settings.yml");
};

TEST_F(AccountBinary, ListSetAndDelete) {
  const std::string listing = "0 | alice\n  k1\n  k2 (active)\nzed\n  z1\n | ";
  EXPECT_EQ(vell({"accounts"}), listing);
  EXPECT_EQ(outcome(run_vell_binary({"accounts", "--profile", path_})), listing);
  EXPECT_EQ(read_text_file(path_), kSettings);

  EXPECT_EQ(vell({"set", "active", "AL", "k1"}),
            "0 | Active account has been updated to Alice.\n | ");
  EXPECT_EQ(file_mode(path_), 0600u);
  EXPECT_EQ(vell({"accounts"}), "0 | alice\n  k1 (active)\n  k2\nzed\n  z1\n | ");

  EXPECT_EQ(vell({"set", "default", "z"}), "0 | Active account has been updated to zed.\n | ");
  EXPECT_EQ(vell({"delete", "account", "alice", "k1", "extra"}), "0 |  | ");
  EXPECT_EQ(vell({"accounts"}), "0 | alice\n  k2\nzed\n  z1 (active)\n | ");
  EXPECT_EQ(vell({"delete", "account", "zed"}), "0 |  | ");
  EXPECT_EQ(vell({"accounts"}), "0 | alice\n  k2\n | ");
}

TEST_F(AccountBinary, FailuresReportOneLineAndLeaveTheFile) {
  EXPECT_EQ(vell({"set", "active"}),
            "1 |  | vell: Missing required argument for command set active: expected at least 1 "
            "arguments\n");
  EXPECT_EQ(vell({"delete", "account"}),
            "1 |  | vell: Missing required argument for command delete account: expected at "
            "least 1 arguments\n");
  EXPECT_EQ(vell({"delete", "account", "zed", "z9"}),
            "1 |  | vell: Consumer key z9 is missing for profile zed\n");
  EXPECT_EQ(vell({"set", "active", "q"}), "1 |  | vell: Username q is not found.\n");
  EXPECT_EQ(read_text_file(path_), kSettings);
  EXPECT_EQ(file_mode(path_), 0644u);

  write_text_file(path_, "configuration: ~\n");
  EXPECT_EQ(vell({"accounts"}),
            "1 |  | vell: YAML parse error: configuration: invalid type: unit value, expected "
            "struct Configuration at line 1 column 16\n");
}

// Without --profile the settings are ~/.vellrc, and a legacy ~/.quibrc
// beside it is read until the first save takes it over.
TEST(AccountBinaryDefaultPath, HomeSettingsWithTheLegacyFile) {
  TempDir home;
  const std::string legacy = home.file(".quibrc");
  write_text_file(legacy, kSettings, 0644);
  auto vell = [&](std::vector<std::string> arguments) {
    ProcessRun run;
    run.argv = {"vell"};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.env["HOME"] = home.path();
    return outcome(run_process(run));
  };

  EXPECT_EQ(vell({"accounts"}), "0 | alice\n  k1\n  k2 (active)\nzed\n  z1\n | ");
  EXPECT_EQ(vell({"set", "account", "zed"}), "0 | Active account has been updated to zed.\n | ");
  EXPECT_EQ(file_mode(home.file(".vellrc")), 0600u);
  EXPECT_EQ(read_text_file(legacy), kSettings);
  EXPECT_EQ(vell({"accounts"}), "0 | alice\n  k1\n  k2\nzed\n  z1 (active)\n | ");
}

// A source that never ends is refused at the read's limit; it once ended
// the program with an uncaught std::bad_alloc.
TEST(AccountBinarySizeLimit, EndlessSettingsSourceIsAnError) {
  EXPECT_EQ(outcome(run_vell_binary({"-P", "/dev/zero", "accounts"})),
            "1 |  | vell: YAML parse error: the settings file is longer than the limit of 16 "
            "MiB\n");
}

}  // namespace
}  // namespace vell
