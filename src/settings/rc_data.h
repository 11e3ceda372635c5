// The records of the settings file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vell {

struct Credentials {
  std::string username;
  std::string consumer_key;
  std::string consumer_secret;
  std::string token;
  std::string secret;
  std::optional<std::string> bearer_token;

  bool operator==(const Credentials&) const = default;
};

// [user name, consumer key] of the active account.
using ProfileKey = std::pair<std::string, std::string>;

struct Configuration {
  std::optional<ProfileKey> default_profile;

  bool operator==(const Configuration&) const = default;
};

// consumer key -> credentials, in byte order of the keys.
using ConsumerKeys = std::map<std::string, Credentials>;
// profile name -> its consumer keys, in byte order of the names.
using Profiles = std::map<std::string, ConsumerKeys>;

struct RcData {
  Configuration configuration;
  Profiles profiles;

  bool operator==(const RcData&) const = default;
};

}  // namespace vell
