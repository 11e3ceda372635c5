// HttpBackend: the request layer's backend, built once per run around the
// run's HTTP client, the active account's tokens and the bearer-token cache.
// Lent mutably to the command body for the whole run; commands and lookups
// reach the service through it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_error.h"
#include "api/http_client.h"
#include "api/oauth1_signer.h"
#include "api/params.h"
#include "api/service_bases.h"
#include "core/expected.h"
#include "core/json.h"

namespace vell {

// The product token sent as User-Agent by the run's client. Its version is
// fixed at 5.0 by design, not the release version that `vell version` prints,
// so the header stays the same from release to release.
inline constexpr std::string_view kUserAgent = "vell/5.0";

// What the requests of a run are signed and authorized with: the app's
// consumer pair and the account's access-token pair (OAuth 1.0a), and the
// app-only bearer token when one is known at the start.
struct AccountTokens {
  std::string consumer_key;
  std::string consumer_secret;
  std::string token;
  std::string token_secret;
  std::optional<std::string> bearer_token;
};

class HttpBackend {
 public:
  // `bases.api` is the base URL every request path is joined to; `bases.web`
  // is the site that list records link to.
  HttpBackend(const ServiceBases& bases, AccountTokens tokens, HttpClient client);

  // Builds the run's client (30 s per request, User-Agent vell/5.0) and the
  // backend around it; fails with the client's error text.
  static Expected<HttpBackend, ApiError> open(const ServiceBases& bases, AccountTokens tokens);

  // The plain signed requests, each one send_signed (signed_request.h) with
  // its method; `del` is DELETE. Requests of another form call send_signed.
  Expected<Json, ApiError> get(std::string_view path, Params params);
  Expected<Json, ApiError> post(std::string_view path, Params params);
  Expected<Json, ApiError> post_json(std::string_view path, Json body);
  Expected<Json, ApiError> del(std::string_view path, Params params);
  // A stream read with the app-only bearer token (stream_reader.h). The
  // app-only GET and JSON POST are the free functions get_bearer and
  // post_json_bearer (bearer_requests.h), not members: get_bearer has the
  // signature of a GetFn (backend, path, Params) and is passed by name
  // wherever one is wanted.
  Expected<void, ApiError> stream(std::string_view path, Params params,
                                  const StreamHandler& handler);

  const std::string& base_url() const { return base_url_; }
  const std::string& web_base() const { return web_base_; }
  // The tokens as given; the bearer token of the cache is bearer_token().
  const AccountTokens& tokens() const { return tokens_; }
  HttpClient& client() { return client_; }

  // The bearer-token cache: the token chosen at start, then a fetched one.
  const std::optional<std::string>& bearer_token() const { return bearer_token_; }
  void set_bearer_token(std::string token) { bearer_token_ = std::move(token); }

  // The signer of user-context requests.
  const OAuth1Signer& signer() const { return signer_; }

  // How long a stream may stay silent before it ends with a time-out.
  std::chrono::milliseconds stream_idle_limit() const { return stream_idle_limit_; }
  void set_stream_idle_limit(std::chrono::milliseconds limit) { stream_idle_limit_ = limit; }

 private:
  std::string base_url_;
  std::string web_base_;
  AccountTokens tokens_;
  std::optional<std::string> bearer_token_;
  HttpClient client_;
  OAuth1Signer signer_;
  std::chrono::milliseconds stream_idle_limit_{30'000};
};

}  // namespace vell
