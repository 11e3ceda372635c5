// Where the settings file is when the `profile` option names none.
#pragma once

#include <pwd.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vell {

inline constexpr std::string_view kSettingsFileName = ".vellrc";

// The signature of getpwuid_r, so that tests can stand in for the system.
using PasswordLookup = std::function<int(uid_t, passwd*, char*, std::size_t, passwd**)>;

// The home directory in the password database entry of `uid`, or nothing
// when there is no entry or it names no home. The look-up starts with the
// buffer size that the system suggests (512 bytes when it suggests none) and
// retries with a doubled buffer, up to 1 MiB, while the entry does not fit.
std::optional<std::string> password_database_home(uid_t uid, const PasswordLookup& lookup,
                                                  std::size_t initial_buffer_size);
std::optional<std::string> password_database_home();

// `home` is the HOME variable when set. HOME when set and not empty, else
// the password database's home of the real user, else the working directory
// ("."); joined with ".vellrc" by a '/', unless the directory already ends
// with one.
std::string default_rc_path(std::optional<std::string_view> home,
                            const std::function<std::optional<std::string>()>& database_home);
std::string default_rc_path();

}  // namespace vell
