// OAuth 1.0a request signing (RFC 5849, HMAC-SHA1).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "api/params.h"

namespace vell {

// A (key, secret) pair: the consumer pair or the access/request token pair.
struct Token {
  std::string key;
  std::string secret;
};

struct SignedRequest {
  std::string authorization;  // the Authorization header value, "OAuth ..."
  std::string form_body;      // the further parameters, form-encoded, in order
};

class OAuth1Signer {
 public:
  using NonceSource = std::function<std::string()>;
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch

  // A fresh nonce for each request (32 random letters and digits from the
  // system's cryptographic generator) and the system clock.
  OAuth1Signer();
  // Fixed sources, for tests.
  OAuth1Signer(NonceSource nonce, Clock clock);

  // Signs a request to `url` (its query, if any, takes part in the signature
  // as RFC 5849 asks). `params` are the further parameters (the query pairs
  // of the request or the form body); every pair is signed, repeated names
  // included, sorted by encoded name and then encoded value. `token` adds
  // "oauth_token" when given, also when its key is empty.
  SignedRequest sign(std::string_view method, std::string_view url, const Token& consumer,
                     const std::optional<Token>& token, const Params& params = {}) const;

 private:
  NonceSource nonce_;
  Clock clock_;
};

}  // namespace vell
