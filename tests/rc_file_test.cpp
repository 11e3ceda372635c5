#include "settings/rc_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "core/io_error.h"
#include "support/rc_dump.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

using testing::dump_rc;
using testing::file_mode;
using testing::read_text_file;
using testing::TempDir;
using testing::write_text_file;

const std::string kEmptyText = "configuration: {}\nprofiles: {}\n";
const std::string kLegacyText = "profiles:\n  old:\n    k:\n      token: t\n";

RcData one_account() {
  RcData data;
  data.configuration.default_profile = ProfileKey{"alice", "k1"};
  data.profiles["alice"]["k1"] = Credentials{"alice", "k1", "cs", "t", "s", std::nullopt};
  return data;
}

std::string load_error(const std::string& path) {
  auto data = load_rc(path);
  return data ? "loaded " + dump_rc(*data) : data.error().message();
}

std::string save_error(const RcData& data, const std::string& path) {
  auto saved = save_rc(data, path);
  return saved ? "saved" : saved.error().message();
}

std::set<std::string> entries(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(RcFile, FirstRunSavesAFile0600ThatReadsBack) {
  TempDir dir;
  std::string path = dir.file("deep/er/settings.yml");
  EXPECT_EQ(load_error(path), "loaded ");
  ASSERT_EQ(save_error(RcData{}, path), "saved");
  EXPECT_EQ(read_text_file(path), kEmptyText);
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(load_error(path), "loaded ");

  ASSERT_EQ(save_error(one_account(), path), "saved");
  EXPECT_EQ(*load_rc(path), one_account());
  EXPECT_EQ(entries(dir.file("deep/er")), std::set<std::string>{"settings.yml"});
}

TEST(RcFile, SaveTightensLooserModes) {
  TempDir dir;
  std::string path = dir.file("rc");
  write_text_file(path, kLegacyText, 0644);
  ASSERT_EQ(save_error(one_account(), path), "saved");
  EXPECT_EQ(file_mode(path), 0600u);
}

TEST(RcFile, SymbolicLinkStaysAndItsTargetIsReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  std::string target = dir.file("real/rc");
  write_text_file(target, kLegacyText, 0644);
  std::string link = dir.file("link");
  ASSERT_EQ(::symlink("real/rc", link.c_str()), 0);  // relative to the link's directory
  std::string chain = dir.file("chain");
  ASSERT_EQ(::symlink(link.c_str(), chain.c_str()), 0);

  ASSERT_EQ(save_error(one_account(), chain), "saved");
  EXPECT_TRUE(std::filesystem::is_symlink(chain));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(*load_rc(target), one_account());
  EXPECT_EQ(file_mode(target), 0600u);
  EXPECT_EQ(entries(dir.file("real")), std::set<std::string>{"rc"});

  // A link to nothing yet: its target is created.
  std::string dangling = dir.file("dangling");
  ASSERT_EQ(::symlink("real/new", dangling.c_str()), 0);
  ASSERT_EQ(save_error(RcData{}, dangling), "saved");
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(read_text_file(dir.file("real/new")), kEmptyText);
}

TEST(RcFile, DirectoryAtThePath) {
  TempDir dir;
  std::string path = dir.file("rc");
  std::filesystem::create_directory(path);
  EXPECT_EQ(load_error(path), "YAML parse error: Is a directory (os error 21)");
  EXPECT_EQ(save_error(one_account(), path), "I/O error: Is a directory (os error 21)");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"rc"});
}

TEST(RcFile, SocketAtThePath) {
  TempDir dir;
  std::string path = dir.file("rc");
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // Opening a socket fails: ENXIO on Linux, EOPNOTSUPP on the BSDs.
#ifdef __linux__
  const std::string refused = "I/O error: No such device or address (os error 6)";
#else
  const std::string refused = "I/O error: " + IoError::from_errno(EOPNOTSUPP).text;
#endif
  EXPECT_EQ(load_error(path), refused);
  EXPECT_EQ(save_error(one_account(), path), refused);
  EXPECT_TRUE(std::filesystem::is_socket(path));
  ::close(fd);
}

TEST(RcFile, FifoAtThePathIsNotReplaced) {
  TempDir dir;
  std::string path = dir.file("rc");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // No one writes or reads at the other end: nothing to read, and no hang.
  EXPECT_EQ(load_error(path), "loaded ");
  EXPECT_EQ(save_error(one_account(), path), "I/O error: No such device or address (os error 6)");
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST(RcFile, RegularFileWhereADirectoryShouldBe) {
  TempDir dir;
  write_text_file(dir.file("plain"), "x");
  for (const char* name : {"plain/.vellrc", "plain/sub/rc"}) {
    std::string path = dir.file(name);
    EXPECT_EQ(load_error(path), "loaded ") << name;
    EXPECT_EQ(save_error(one_account(), path), "I/O error: Not a directory (os error 20)") << name;
  }
  EXPECT_EQ(read_text_file(dir.file("plain")), "x");
}

TEST(RcFile, ContentErrorsAreYamlErrors) {
  TempDir dir;
  std::string path = dir.file("rc");
  write_text_file(path, "~");
  EXPECT_EQ(load_error(path), "YAML parse error: invalid type: unit value, expected struct RcData");
}

TEST(RcFile, LegacyFileIsReadThenTakenOverOnFirstSave) {
  TempDir dir;
  std::string path = dir.file(".vellrc");
  std::string legacy = dir.file(".quibrc");
  write_text_file(legacy, kLegacyText, 0644);

  EXPECT_EQ(load_error(path), "loaded old{k=///t//<none>}");
  EXPECT_FALSE(std::filesystem::exists(path));  // reading never writes

  ASSERT_EQ(save_error(one_account(), path), "saved");
  EXPECT_EQ(*load_rc(path), one_account());
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(read_text_file(legacy), kLegacyText);
  EXPECT_EQ(file_mode(legacy), 0644u);

  // From now on the legacy file is never consulted.
  ASSERT_EQ(save_error(RcData{}, path), "saved");
  EXPECT_EQ(load_error(path), "loaded ");
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{".quibrc", ".vellrc"}));
}

TEST(RcFile, LegacyDirectoryFailsTheLoadAndIsNotCopied) {
  TempDir dir;
  std::string path = dir.file(".vellrc");
  std::filesystem::create_directory(dir.file(".quibrc"));
  EXPECT_EQ(load_error(path), "YAML parse error: Is a directory (os error 21)");
  ASSERT_EQ(save_error(one_account(), path), "saved");
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(*load_rc(path), one_account());
}

TEST(RcFile, LegacyRuleNeedsTheExactName) {
  TempDir dir;
  write_text_file(dir.file(".quibrc"), kLegacyText);
  for (const char* name : {".VELLRC", "vellrc", "x.vellrc", "settings"}) {
    EXPECT_EQ(load_error(dir.file(name)), "loaded ") << name;
  }
  EXPECT_EQ(load_error(dir.file(".vellrc")), "loaded old{k=///t//<none>}");
}

TEST(RcFile, LegacyPathReplacesTheFileName) {
  EXPECT_EQ(legacy_rc_path(".vellrc"), ".quibrc");
  EXPECT_EQ(legacy_rc_path("/.vellrc"), "/.quibrc");
  EXPECT_EQ(legacy_rc_path("/home/u/.vellrc"), "/home/u/.quibrc");
  EXPECT_EQ(legacy_rc_path("rel/dir/.vellrc"), "rel/dir/.quibrc");
}

TEST(RcFile, RecordThatCannotBeWrittenLeavesTheFileAlone) {
  TempDir dir;
  std::string path = dir.file("rc");
  write_text_file(path, kLegacyText, 0644);
  RcData bad = one_account();
  bad.profiles["alice"]["k1"].token = "\xc3";
  EXPECT_EQ(save_error(bad, path), "YAML parse error: cannot write a text that is not valid UTF-8");
  EXPECT_EQ(read_text_file(path), kLegacyText);
  EXPECT_EQ(file_mode(path), 0644u);
}

// A write that fails half-way (here: past the file-size limit) leaves the
// old file byte for byte as it was, and no temporary file behind.
TEST(RcFile, FailedWriteLeavesTheOldFileIntact) {
  TempDir dir;
  std::string path = dir.file("rc");
  write_text_file(path, kLegacyText, 0600);
  RcData big = one_account();
  big.profiles["alice"]["k1"].secret = std::string(20000, 's');

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto saved = save_rc(big, path);
    bool as_expected = !saved && saved.error().message() == "I/O error: cannot write " + path +
                                                                " (" + dir.file(".rc.tmp-XXXXXX") +
                                                                "): File too large (os error 27)";
    ::_exit(as_expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with the write error";
  EXPECT_EQ(read_text_file(path), kLegacyText);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"rc"});
}

// The read stops at 1 MiB: a source that never ends, or a huge (here
// sparse) file, is an error naming the limit instead of filling memory.
TEST(RcFile, LoadStopsAtTheSizeLimit) {
  TempDir dir;
  auto sized = [&](const std::string& name, std::string head, off_t size) {
    std::string path = dir.file(name);
    write_text_file(path, head);
    EXPECT_EQ(::truncate(path.c_str(), size), 0) << name;
    return path;
  };
  const std::string refused =
      "YAML parse error: the settings file is longer than the limit of 1 MiB";
  const struct {
    const char* name;
    std::string path;
    std::string expected;
  } cases[] = {
      {"endless device", "/dev/zero", refused},
      {"one byte past the limit", sized("over", "", (off_t{1} << 20) + 1), refused},
      {"huge sparse file", sized("huge", "", off_t{3} << 30), refused},
      // At the limit the text is read, and its first NUL is a YAML error.
      {"at the limit", sized("at", "a: b\n", off_t{1} << 20),
       "YAML parse error: control characters are not allowed at position 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(load_error(c.path), c.expected);
  }
  // The legacy file is bounded the same way, when read and when copied.
  std::string legacy = sized(".quibrc", "", (off_t{1} << 20) + 1);
  EXPECT_EQ(load_error(dir.file(".vellrc")), refused);
  EXPECT_EQ(save_error(RcData{}, dir.file(".vellrc")), refused);
  EXPECT_FALSE(std::filesystem::exists(dir.file(".vellrc")));
}

// A file that may not be written is refused before any change; root may
// write any file, as with every other program.
TEST(RcFile, SaveRefusesAFileThatMayNotBeWritten) {
  TempDir dir;
  std::string path = dir.file("rc");
  write_text_file(path, kLegacyText, 0400);
  if (::geteuid() == 0) {
    EXPECT_EQ(save_error(one_account(), path), "saved");
    EXPECT_EQ(*load_rc(path), one_account());
  } else {
    EXPECT_EQ(save_error(one_account(), path), "I/O error: Permission denied (os error 13)");
    EXPECT_EQ(read_text_file(path), kLegacyText);
    EXPECT_EQ(file_mode(path), 0400u);
    EXPECT_EQ(entries(dir.path()), std::set<std::string>{"rc"});
  }
}

// A save never writes a text that the next read would refuse. The settings
// of 32,765 empty profiles are 65,535 nodes, the most that a save can write
// within the limit of 65,536; one profile more is refused, and the old file
// stays.
TEST(RcFile, SaveRefusesWhatTheNextReadWouldRefuse) {
  TempDir dir;
  std::string path = dir.file("rc");
  RcData most;
  for (int i = 0; i < 32765; ++i) most.profiles["p" + std::to_string(i)];
  ASSERT_EQ(save_error(most, path), "saved");
  auto back = load_rc(path);
  ASSERT_TRUE(back) << back.error().message();
  EXPECT_EQ(*back, most);

  const std::string kept = read_text_file(path);
  RcData more = most;
  more.profiles["q"];
  EXPECT_EQ(save_error(more, path), "cannot save " + path +
                                        ": the new settings would hold more than the limit of "
                                        "65536 YAML nodes");
  RcData longer;
  longer.profiles["p"]["k"].token = std::string(std::size_t{1} << 20, 't');
  EXPECT_EQ(save_error(longer, path),
            "cannot save " + path + ": the new settings would be longer than the limit of 1 MiB");
  // A refusal, not a fault of the reader or the writer.
  auto refused = save_rc(longer, path);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, RcError::Kind::SaveRefused);
  EXPECT_EQ(read_text_file(path), kept);
  EXPECT_EQ(entries(dir.path()), std::set<std::string>{"rc"});
}

std::string update_error(const std::string& path, const RcChange& change) {
  auto updated = update_rc(path, change);
  return updated ? "updated" : updated.error().message();
}

Expected<void, RcError> add_bob(RcData& data) {
  data.profiles["bob"]["kb"] = Credentials{"bob", "kb", "", "", "", std::nullopt};
  return {};
}

Expected<void, RcError> refuse(RcData&) { return Unexpected(RcError::username_not_found("x")); }

// update_rc locks the file that is replaced: the target of a symbolic link,
// through its lock file beside it, which stays.
TEST(RcFile, UpdateLocksBesideTheFileItReplaces) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  write_text_file(dir.file("real/rc"), kLegacyText);
  std::string link = dir.file("link");
  ASSERT_EQ(::symlink("real/rc", link.c_str()), 0);

  ASSERT_EQ(update_error(link, add_bob), "updated");
  EXPECT_EQ(load_error(link), "loaded bob{kb=bob/kb////<none>} old{k=///t//<none>}");
  EXPECT_EQ(entries(dir.file("real")), (std::set<std::string>{"rc", "rc.lock"}));
  EXPECT_EQ(file_mode(dir.file("real/rc.lock")), 0600u);
  EXPECT_EQ(entries(dir.path()), (std::set<std::string>{"link", "real"}));
  EXPECT_EQ(update_error(link, refuse), "Username x is not found.");
  EXPECT_EQ(load_error(link), "loaded bob{kb=bob/kb////<none>} old{k=///t//<none>}");

  // A link in place of the lock file is not followed: the update fails and
  // the settings stay.
  std::filesystem::remove(dir.file("real/rc.lock"));
  ASSERT_EQ(::symlink("elsewhere", dir.file("real/rc.lock").c_str()), 0);
  EXPECT_EQ(update_error(link, add_bob), "I/O error: cannot lock " + link + " (" +
                                             dir.file("real/rc.lock") +
                                             "): Too many levels of symbolic links (os error 40)");
  EXPECT_FALSE(std::filesystem::exists(dir.file("real/elsewhere")));
}

// In a directory that does not exist yet, a change that fails creates
// nothing; one that succeeds creates the directory, the file and the lock.
TEST(RcFile, UpdateInANewDirectoryCreatesItOnlyForAChange) {
  TempDir dir;
  std::string path = dir.file("new/er/rc");
  EXPECT_EQ(update_error(path, refuse), "Username x is not found.");
  EXPECT_FALSE(std::filesystem::exists(dir.file("new")));

  ASSERT_EQ(update_error(path, add_bob), "updated");
  EXPECT_EQ(load_error(path), "loaded bob{kb=bob/kb////<none>}");
  EXPECT_EQ(entries(dir.file("new/er")), (std::set<std::string>{"rc", "rc.lock"}));
}

}  // namespace
}  // namespace vell
