// Sets or removes environment variables for the life of a test and puts the
// old values back afterwards.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace vell::testing {

class EnvGuard {
 public:
  EnvGuard() = default;
  // A value sets the variable, std::nullopt removes it.
  explicit EnvGuard(const std::map<std::string, std::optional<std::string>>& changes) {
    for (const auto& [name, value] : changes) set(name, value);
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) apply(name, value);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

  // Further changes, also undone at the end.
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    apply(name, value);
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace vell::testing
