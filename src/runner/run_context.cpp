#include "runner/run_context.h"

#include <cstdlib>

#include "core/utf8.h"

namespace vell {

namespace {

// VELL_BEARER_TOKEN, else QUIB_BEARER_TOKEN, else the stored token as it is.
// A variable counts only when it is set, valid UTF-8 and not blank; its value
// is used exactly as set.
std::optional<std::string> choose_bearer_token(const std::optional<std::string>& stored) {
  for (const char* name : {"VELL_BEARER_TOKEN", "QUIB_BEARER_TOKEN"}) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    const std::string_view text(value);
    if (!is_valid_utf8(text) || is_blank(text)) continue;
    return std::string(text);
  }
  return stored;
}

// The account's consumer and token pairs, and choose_bearer_token of its
// stored bearer token.
AccountTokens run_tokens(const Credentials& account) {
  return AccountTokens{account.consumer_key, account.consumer_secret, account.token, account.secret,
                       choose_bearer_token(account.bearer_token)};
}

}  // namespace

Expected<HttpBackend, ApiError> open_run_backend(const ServiceBases& bases,
                                                 const Credentials& account) {
  return HttpBackend::open(bases, run_tokens(account));
}

}  // namespace vell
