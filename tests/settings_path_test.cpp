/*
 * Checks that the settings path is a home directory joined to `.vellrc` by one slash, with the
 * home taken from the argument, then the database callback, then the working directory. The
 * password lookup runs against a fake that records each buffer size it is offered, so growth and
 * giving up can be checked without the machine's own accounts.
 */
#include "runner/settings_path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vell {
namespace {

TEST(SettingsPath, Join) {
  const auto no_database = [] { return std::optional<std::string>(); };
  EXPECT_EQ(default_rc_path("/home/a", no_database), "/home/a/.vellrc");
  EXPECT_EQ(default_rc_path("/home/a/", no_database), "/home/a/.vellrc");
  EXPECT_EQ(default_rc_path("/", no_database), "/.vellrc");
  EXPECT_EQ(default_rc_path(std::nullopt, no_database), "./.vellrc");  // the working directory
}

TEST(SettingsPath, HomeThenPasswordDatabaseThenWorkingDirectory) {
  const auto database = [] { return std::optional<std::string>("/var/db/home"); };
  const auto no_database = [] { return std::optional<std::string>(); };
  EXPECT_EQ(default_rc_path("/home/a", database), "/home/a/.vellrc");
  EXPECT_EQ(default_rc_path("/home/a/", database), "/home/a/.vellrc");
  // An empty home counts as unset, so it falls through to the database just as nullopt does.
  EXPECT_EQ(default_rc_path("", database), "/var/db/home/.vellrc");
  EXPECT_EQ(default_rc_path(std::nullopt, database), "/var/db/home/.vellrc");
  EXPECT_EQ(default_rc_path(std::nullopt, no_database), "./.vellrc");
  EXPECT_EQ(default_rc_path("", no_database), "./.vellrc");
}

// Stands in for getpwuid_r: the entry needs `needed` bytes of buffer.
PasswordLookup lookup_needing(std::size_t needed, const char* home,
                              std::vector<std::size_t>& tried) {
  // `tried` is held by reference and must outlive the returned lookup.
  return [=, &tried](uid_t, passwd* entry, char* buffer, std::size_t size, passwd** result) {
    tried.push_back(size);
    *result = nullptr;
    if (size < needed) return ERANGE;
    // With `needed` at least 1, a size of 0 has already returned ERANGE, so `size - 1` cannot
    // wrap.
    std::strncpy(buffer, home, size - 1);
    buffer[size - 1] = '\0';
    // The entry points into the caller's buffer, so the path is valid only as long as that buffer.
    entry->pw_dir = buffer;
    *result = entry;
    return 0;
  };
}

TEST(SettingsPath, PasswordLookupGrowsItsBufferOnErange) {
  std::vector<std::size_t> tried;
  EXPECT_EQ(password_database_home(1000, lookup_needing(3000, "/home/big", tried), 512),
            "/home/big");
  // Doubling from 512 passes 3000 at 4096, the first size that succeeds.
  EXPECT_EQ(tried, (std::vector<std::size_t>{512, 1024, 2048, 4096}));

  tried.clear();
  EXPECT_EQ(password_database_home(1000, lookup_needing(std::size_t{1} << 30, "/x", tried), 512),
            std::nullopt);
  EXPECT_EQ(tried.back(), std::size_t{1} << 20);  // gives up at a bound

  tried.clear();
  // A starting size of 0 becomes 512; the entry is then found, but its empty directory yields no
  // home.
  EXPECT_EQ(password_database_home(1000, lookup_needing(1, "", tried), 0), std::nullopt);
  EXPECT_EQ(tried, (std::vector<std::size_t>{512}));

  // As with getpwuid_r, a return of 0 with a null result means no matching entry, not an error.
  const PasswordLookup no_entry = [](uid_t, passwd*, char*, std::size_t, passwd** result) {
    *result = nullptr;
    return 0;
  };
  EXPECT_EQ(password_database_home(1000, no_entry, 512), std::nullopt);
}

}  // namespace
}  // namespace vell
