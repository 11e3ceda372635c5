// The request interface of the API layer. HttpBackend is its one
// implementation; commands and lookups reach the service through it.
#pragma once

#include <string_view>

#include "api/api_error.h"
#include "api/params.h"
#include "core/expected.h"
#include "core/json.h"

namespace vell {

class Backend {
 public:
  virtual ~Backend() = default;

  // OAuth 1.0a user-signed requests.
  virtual Expected<Json, ApiError> get(std::string_view path, Params params) = 0;
  virtual Expected<Json, ApiError> post(std::string_view path, Params params) = 0;
  virtual Expected<Json, ApiError> post_json(std::string_view path, Json body) = 0;
  // App-only requests with the bearer token.
  virtual Expected<Json, ApiError> post_json_bearer(std::string_view path, Json body) = 0;
  virtual Expected<Json, ApiError> del(std::string_view path, Params params) = 0;
  virtual Expected<Json, ApiError> get_bearer(std::string_view path, Params params) = 0;
  virtual Expected<void, ApiError> stream(std::string_view path, Params params,
                                          const StreamHandler& handler) = 0;
};

}  // namespace vell
