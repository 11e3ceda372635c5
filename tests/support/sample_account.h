// A stored account for tests, with secrets that the fake's check_oauth can
// verify against.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "api/http_backend.h"
#include "settings/rc_data.h"

namespace vell::testing {

inline constexpr const char* kConsumerSecret = "consumer-secret/+=";
inline constexpr const char* kTokenSecret = "token-secret ~!";

// username "alice", consumer key "ck-alice", token "1-alice-token", the two
// secrets above, no stored bearer token.
inline Credentials sample_credentials() {
  return Credentials{"alice",         "ck-alice",   kConsumerSecret,
                     "1-alice-token", kTokenSecret, std::nullopt};
}

// Settings holding only that account, as the active one, with
// `stored_bearer` as its stored bearer token.
inline RcData sample_settings(std::optional<std::string> stored_bearer = std::nullopt) {
  RcData settings;
  Credentials account = sample_credentials();
  account.bearer_token = std::move(stored_bearer);
  settings.configuration.default_profile = ProfileKey{account.username, account.consumer_key};
  settings.profiles[account.username][account.consumer_key] = account;
  return settings;
}

// The same account's tokens as the backend takes them.
inline AccountTokens sample_tokens() {
  return AccountTokens{"ck-alice", kConsumerSecret, "1-alice-token", kTokenSecret, std::nullopt};
}

}  // namespace vell::testing
