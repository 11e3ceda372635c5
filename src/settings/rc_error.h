// The error of the settings file and of the profile edits.
#pragma once

#include <string>

namespace vell {

struct RcError {
  enum class Kind {
    Io,                  // detail: the I/O error's text
    Yaml,                // detail: the YAML reader's or writer's text
    SaveRefused,         // detail: why settings that read fine cannot be saved
    UsernameNotFound,    // name: as typed
    UsernameAmbiguous,   // name: as typed; detail: matching names joined by ", "
    ConsumerKeyMissing,  // name: the profile; detail: the consumer key
    NoConsumerKeys,      // name: the profile
  };

  Kind kind;
  std::string name;
  std::string detail;

  static RcError io(std::string text) { return {Kind::Io, {}, std::move(text)}; }
  static RcError yaml(std::string text) { return {Kind::Yaml, {}, std::move(text)}; }
  static RcError save_refused(std::string text) { return {Kind::SaveRefused, {}, std::move(text)}; }
  static RcError username_not_found(std::string name) {
    return {Kind::UsernameNotFound, std::move(name), {}};
  }
  static RcError username_ambiguous(std::string name, std::string matches) {
    return {Kind::UsernameAmbiguous, std::move(name), std::move(matches)};
  }
  static RcError consumer_key_missing(std::string profile, std::string key) {
    return {Kind::ConsumerKeyMissing, std::move(profile), std::move(key)};
  }
  static RcError no_consumer_keys(std::string profile) {
    return {Kind::NoConsumerKeys, std::move(profile), {}};
  }

  // The text the user sees, e.g. "Username bob is not found."
  std::string message() const;
};

}  // namespace vell
