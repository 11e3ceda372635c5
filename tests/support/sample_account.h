// A stored account for tests, with secrets that the fake's check_oauth can
// verify against.
#pragma once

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

// The same account's tokens as the backend takes them.
inline AccountTokens sample_tokens() {
  return AccountTokens{"ck-alice", kConsumerSecret, "1-alice-token", kTokenSecret, std::nullopt};
}

}  // namespace vell::testing
