// The account commands through the built program, on settings files in a
// temporary directory.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "settings/rc_file.h"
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

// The names in a directory.
std::set<std::string> entries(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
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

// The ids of an ordinary user with no rights of its own ("nobody").
constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

// Reads a pipe to its end.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

// `vell` with these arguments as an ordinary user: as it is when the tests
// do not run as root, else with its user, group and supplementary groups
// set to kOrdinaryUser before the program starts (root would keep its right
// to write any file). Standard input is empty.
ProcessResult run_as_ordinary_user(const std::vector<std::string>& arguments) {
  if (::geteuid() != 0) return run_vell_binary(arguments);
  // Everything the child needs is made before the fork.
  const std::string program = testing::vell_binary();
  std::vector<std::string> words = {"vell"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0)
      ::_exit(125);
    ::signal(SIGPIPE, SIG_DFL);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 ||
        ::setuid(kOrdinaryUser) != 0)
      ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  ProcessResult result;
  result.out = drain(out[0]);
  result.err = drain(err[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  EXPECT_LT(result.exit_status, 125)
      << "could not start " << program << " as user " << kOrdinaryUser;
  return result;
}

// A settings file that its user may not write is refused before any change
// and left as it was, although the folder would allow its replacement.
TEST(AccountBinaryWriteProtection, ReadOnlySettingsAreRefusedAndKept) {
  TempDir dir;
  const std::string path = dir.file("settings.yml");
  write_text_file(path, kSettings, 0400);
  if (::geteuid() == 0) {
    // The folder and the file belong to the ordinary user, who may write
    // the folder but not the file.
    ASSERT_EQ(::chown(dir.path().c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
    ASSERT_EQ(::chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
  }
  const std::vector<std::string> edits[] = {
      {"set", "active", "zed"},
      {"delete", "account", "alice"},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit[0]);
    std::vector<std::string> arguments = {"-P", path};
    arguments.insert(arguments.end(), edit.begin(), edit.end());
    EXPECT_EQ(outcome(run_as_ordinary_user(arguments)),
              "1 |  | vell: I/O error: Permission denied (os error 13)\n");
    EXPECT_EQ(read_text_file(path), kSettings);
    EXPECT_EQ(file_mode(path), 0400u);
  }
}

// A change needs the folder of the settings file: the lock and the
// temporary file are made there. Where the folder refuses them, the change
// is refused, and the error names the settings file and the file that was
// tried; reading the settings still works.
TEST(AccountBinaryWriteProtection, ChangeThatTheFolderRefusesNamesTheFiles) {
  const bool root = ::geteuid() == 0;
  // Gives `path` to the ordinary user with these permission bits.
  auto give = [&](const std::string& path, mode_t mode) {
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup), 0) << path;
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  };
  enum class Setup { ClosedFolder, LinkAsLock, ForeignLock, ClosedFolderWithLock };
  const struct {
    const char* name;
    Setup setup;
    std::string tried;  // the file named in the error, under the folder
    std::string error;
  } cases[] = {
      {"folder that may not be written", Setup::ClosedFolder, "settings.yml.lock",
       "Permission denied (os error 13)"},
      {"symbolic link as the lock", Setup::LinkAsLock, "settings.yml.lock",
       "Too many levels of symbolic links (os error 40)"},
      {"lock of another user", Setup::ForeignLock, "settings.yml.lock",
       "Permission denied (os error 13)"},
      {"lock but no room for the temporary file", Setup::ClosedFolderWithLock,
       ".settings.yml.tmp-XXXXXX", "Permission denied (os error 13)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setup == Setup::ForeignLock && !root) continue;  // needs another user's file
    TempDir dir;
    give(dir.path(), 0755);
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/settings.yml";
    const std::string lock = path + ".lock";
    write_text_file(path, kSettings, 0600);
    give(path, 0600);
    bool closed = false;
    switch (c.setup) {
      case Setup::ClosedFolder:
        closed = true;
        break;
      case Setup::LinkAsLock:
        give(folder, 0755);
        ASSERT_EQ(::symlink("elsewhere", lock.c_str()), 0);
        break;
      case Setup::ForeignLock:
        give(folder, 0755);
        write_text_file(lock, "", 0600);  // root's
        break;
      case Setup::ClosedFolderWithLock:
        write_text_file(lock, "", 0600);
        give(lock, 0600);
        closed = true;
        break;
    }
    // Root's folder is closed to the ordinary user as it stands; one's own
    // is closed by its bits.
    if (closed && !root) {
      ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    const std::set<std::string> before = entries(folder);

    for (const std::vector<std::string>& edit :
         {std::vector<std::string>{"set", "active", "zed"}, {"delete", "account", "alice"}}) {
      std::vector<std::string> arguments = {"-P", path};
      arguments.insert(arguments.end(), edit.begin(), edit.end());
      EXPECT_EQ(outcome(run_as_ordinary_user(arguments)),
                "1 |  | vell: I/O error: cannot " +
                    std::string(c.tried.ends_with(".lock") ? "lock " : "write ") + path + " (" +
                    folder + "/" + c.tried + "): " + c.error + "\n");
      EXPECT_EQ(read_text_file(path), kSettings);
      EXPECT_EQ(entries(folder), before);
    }
    EXPECT_EQ(outcome(run_as_ordinary_user({"-P", path, "accounts"})),
              "0 | alice\n  k1\n  k2 (active)\nzed\n  z1\n | ");
    if (closed && !root) ::chmod(folder.c_str(), 0755);
  }
}

// Under a file-size limit a save fails with EFBIG (SIGXFSZ is ignored): the
// error names the temporary file, which is removed, and the settings stay
// as they were. The signal once ended the program and left the temporary
// file behind with part of the secrets in it.
TEST(AccountBinaryFileSizeLimit, FailedSaveKeepsTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.file("settings.yml");
  write_text_file(path, kSettings, 0600);
  for (const std::vector<std::string>& edit :
       {std::vector<std::string>{"set", "active", "zed"}, {"delete", "account", "alice"}}) {
    SCOPED_TRACE(edit[0]);
    ProcessRun run;
    run.argv = {"vell", "-P", path};
    run.argv.insert(run.argv.end(), edit.begin(), edit.end());
    run.file_size_limit = 100;  // less than either new text
    EXPECT_EQ(outcome(run_process(run)), "1 |  | vell: I/O error: cannot write " + path + " (" +
                                             dir.file(".settings.yml.tmp-XXXXXX") +
                                             "): File too large (os error 27)\n");
    EXPECT_EQ(read_text_file(path), kSettings);
    EXPECT_EQ(file_mode(path), 0600u);
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"settings.yml", "settings.yml.lock"}));
  }
}

// A source that never ends is refused at the read's limit; it once ended
// the program with an uncaught std::bad_alloc.
TEST(AccountBinarySizeLimit, EndlessSettingsSourceIsAnError) {
  EXPECT_EQ(outcome(run_vell_binary({"-P", "/dev/zero", "accounts"})),
            "1 |  | vell: YAML parse error: the settings file is longer than the limit of 1 "
            "MiB\n");
}

// A settings file whose content is of the wrong kind names where and what
// it found, never the text there: a misplaced secret stays off standard
// error, and a long value makes no long line. It once quoted the value.
TEST(AccountBinarySettingsErrors, ContentErrorsQuoteNoValue) {
  TempDir dir;
  const std::string path = dir.file("settings.yml");
  const struct {
    const char* name;
    std::string text;
    std::string err;
  } cases[] = {
      {"a secret one level too far out",
       "profiles:\n  alice:\n    k1:\n    consumer_secret: SUPERSECRET-1\n",
       "profiles.alice.consumer_secret: invalid type: string, expected struct Credentials at line "
       "4 column 22"},
      {"a secret in place of the accounts", "profiles:\n  alice: \"SUPERSECRET-2\"\n",
       "profiles.alice: invalid type: string, expected a map at line 2 column 10"},
      {"a null tag on a secret",
       "profiles:\n  alice:\n    k1:\n      bearer_token: !!null SUPERSECRET-3\n",
       "profiles.alice.k1.bearer_token: invalid value: string, expected null at line 4 column 21"},
      {"a long value", "profiles:\n  alice: '" + std::string(1000000, 'v') + "'\n",
       "profiles.alice: invalid type: string, expected a map at line 2 column 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_text_file(path, c.text, 0600);
    EXPECT_EQ(outcome(run_vell_binary({"-P", path, "accounts"})),
              "1 |  | vell: YAML parse error: " + c.err + "\n");
  }
}

// Settings that read within the limits but would be written past them: 340
// accounts whose three secrets are aliases of one long text (1 MiB written),
// one 600 KB token that an alias repeats, or 5,000 accounts in flow style
// with nothing in them (16 nodes each when written). A change is refused and
// the file kept, so that it stays readable; it once wrote a file that every
// later run refused. The refusal is no parse error: nothing was parsed
// wrong, and it once began "YAML parse error:".
TEST(AccountBinarySaveLimit, ChangeThatTheNextReadWouldRefuseIsRefused) {
  TempDir dir;
  const std::string path = dir.file("settings.yml");
  auto name = [](int i) { return "a" + std::to_string(1000 + i); };
  std::string aliased = "padding: " + std::string(60000, 'p') + "\nsecret: &s " +
                        std::string(1000, 's') + "\nprofiles:\n";
  for (int i = 0; i < 340; ++i) {
    aliased += "  " + name(i) + ": {k: {token: *s, secret: *s, consumer_secret: *s}}\n";
  }
  const std::string repeated = "profiles:\n  a1000:\n    k: {token: &t " +
                               std::string(600000, 't') + ", secret: *t}\n  a1001:\n    k: {}\n";
  std::string flow = "profiles: {";
  for (int i = 0; i < 5000; ++i) flow += name(i) + ": {k: }, ";
  flow += "}\n";
  const struct {
    const char* name;
    std::string text;
    std::string refusal;
  } cases[] = {
      {"aliases", aliased, "the new settings would be longer than the limit of 1 MiB"},
      {"one alias", repeated, "the new settings would be longer than the limit of 1 MiB"},
      {"flow style", flow, "the new settings would hold more than the limit of 65536 YAML nodes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_text_file(path, c.text, 0600);
    ASSERT_EQ(run_vell_binary({"-P", path, "accounts"}).exit_status, 0);
    for (const std::vector<std::string>& edit :
         {std::vector<std::string>{"set", "active", "a1000"}, {"delete", "account", "a1001"}}) {
      std::vector<std::string> arguments = {"-P", path};
      arguments.insert(arguments.end(), edit.begin(), edit.end());
      EXPECT_EQ(outcome(run_vell_binary(arguments)),
                "1 |  | vell: cannot save " + path + ": " + c.refusal + "\n");
      EXPECT_EQ(read_text_file(path), c.text);
    }
    EXPECT_EQ(run_vell_binary({"-P", path, "accounts"}).exit_status, 0);
  }
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"settings.yml", "settings.yml.lock"}));
}

// Twenty runs deleting accounts beside twenty making others active, all on
// one file at once: each edit that reports success is in the final file.
TEST(AccountBinaryConcurrency, ParallelEditsAreAllKept) {
  TempDir dir;
  const std::string path = dir.file("settings.yml");
  auto name = [](int i) { return std::string("acc") + (i < 10 ? "0" : "") + std::to_string(i); };
  std::string text = "configuration:\n  default_profile: [acc00, k]\nprofiles:\n";
  for (int i = 0; i < 40; ++i) {
    text += "  " + name(i) + ":\n    k: {username: " + name(i) + ", token: t" + name(i) + "}\n";
  }
  write_text_file(path, text);

  std::vector<std::string> outcomes(40);
  std::latch start(40);
  std::vector<std::thread> runs;
  for (int i = 0; i < 40; ++i) {
    runs.emplace_back([&, i] {
      std::vector<std::string> arguments = {"-P", path};
      if (i < 20) {
        arguments.insert(arguments.end(), {"delete", "account", name(i)});
      } else {
        arguments.insert(arguments.end(), {"set", "active", name(i)});
      }
      start.arrive_and_wait();
      outcomes[static_cast<std::size_t>(i)] = outcome(run_vell_binary(arguments));
    });
  }
  for (std::thread& run : runs) run.join();
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(outcomes[static_cast<std::size_t>(i)],
              i < 20 ? "0 |  | " : "0 | Active account has been updated to " + name(i) + ".\n | ")
        << name(i);
  }

  auto kept = load_rc(path);
  ASSERT_TRUE(kept) << kept.error().message();
  std::set<std::string> names;
  for (const auto& [profile, keys] : kept->profiles) names.insert(profile);
  std::set<std::string> expected;
  for (int i = 20; i < 40; ++i) expected.insert(name(i));
  EXPECT_EQ(names, expected);
  ASSERT_TRUE(kept->configuration.default_profile.has_value());
  EXPECT_TRUE(expected.contains(kept->configuration.default_profile->first))
      << kept->configuration.default_profile->first;
}

}  // namespace
}  // namespace vell
