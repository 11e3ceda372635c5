/*
 * Works out the path of the settings file from HOME, the password database or the working
 * directory, in that order. The overloads with parameters hold the logic, and those without feed
 * them the real environment and system calls.
 */
#include "runner/settings_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vell {

namespace {

constexpr std::size_t kMaxPasswordBuffer = std::size_t{1} << 20;

std::size_t suggested_password_buffer_size() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  return size > 0 ? static_cast<std::size_t>(size) : 512;
}

// The directory joined with the name: a '/' between them unless the
// directory already ends with one.
std::string join_path(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // "/home/a" gives "/home/a/.vellrc" and "/" gives "/.vellrc".
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

std::optional<std::string> password_database_home(uid_t uid, const PasswordLookup& lookup,
                                                  std::size_t initial_buffer_size) {
  std::size_t size = initial_buffer_size > 0 ? initial_buffer_size : 512;
  for (;;) {
    std::vector<char> buffer(size);
    passwd entry{};
    passwd* result = nullptr;
    int status;
    do {
      // A signal can interrupt the look-up, which is then repeated with the same buffer.
      status = lookup(uid, &entry, buffer.data(), buffer.size(), &result);
    } while (status == EINTR);
    // From 512 bytes, eleven doublings reach 1 MiB; ERANGE at that size falls through to the test
    // below and gives nothing.
    if (status == ERANGE && size < kMaxPasswordBuffer) {
      size *= 2;
      continue;
    }
    // A status of 0 with a null result is how getpwuid_r reports that no entry exists.
    if (status != 0 || result == nullptr || result->pw_dir == nullptr || *result->pw_dir == '\0') {
      return std::nullopt;
    }
    // Copied because pw_dir points into buffer, which ends with this pass of the loop.
    return std::string(result->pw_dir);
  }
}

std::optional<std::string> password_database_home() {
  return password_database_home(::getuid(), ::getpwuid_r, suggested_password_buffer_size());
}

std::string default_rc_path(std::optional<std::string_view> home,
                            const std::function<std::optional<std::string>()>& database_home) {
  if (home && !home->empty()) return join_path(*home, kSettingsFileName);
  // The database is asked only when HOME is unset or empty.
  if (std::optional<std::string> directory = database_home()) {
    return join_path(*directory, kSettingsFileName);
  }
  return join_path(".", kSettingsFileName);
}

std::string default_rc_path() {
  const char* home = std::getenv("HOME");
  return default_rc_path(home != nullptr ? std::optional<std::string_view>(home) : std::nullopt,
                         [] { return password_database_home(); });
}

}  // namespace vell
