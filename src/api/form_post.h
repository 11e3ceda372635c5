// The signed form POST of the authorization flow, on a client of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/http_client.h"
#include "api/oauth1_signer.h"
#include "api/params.h"
#include "core/expected.h"

namespace vell {

struct FormPostError {
  enum class Kind {
    HttpStatus,     // "HTTP status error code: {code} {reason}"
    ReadFailed,     // "IO error: {text}"
    RequestFailed,  // "HTTP request error: {text}"
  };

  Kind kind;
  std::uint16_t status = 0;  // HttpStatus
  std::string text;          // ReadFailed, RequestFailed

  std::string display() const;
};

// Sends a request on the authorization flow's own HTTP client (libcurl
// defaults: no User-Agent of the program, 30 s per request; created at first
// use and kept for the rest of the process) and reads the answer as the flow
// does: the body of a status-200 answer as UTF-8 text; any other status is
// HttpStatus (the body unread), a failure before the answer RequestFailed, a
// failure while reading it (or a body that is not UTF-8) ReadFailed.
Expected<std::string, FormPostError> send_on_form_client(const HttpRequest& request);

// A POST of `url` signed with the consumer pair (and the token pair when
// given); `params` are signed and sent as the form body. The uploads' POST
// through the run's backend is send_signed_form_body (signed_request.h).
Expected<std::string, FormPostError> post_form_signed(std::string_view url, const Token& consumer,
                                                      const std::optional<Token>& token,
                                                      const Params& params = {},
                                                      const OAuth1Signer& signer = OAuth1Signer());

}  // namespace vell
