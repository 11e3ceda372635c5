#include "api/form_post.h"

#include <memory>
#include <mutex>

#include "api/status_reason.h"
#include "core/utf8.h"

namespace vell {
namespace {

// The authorization flow's own HTTP client, created at first use and kept for
// the rest of the process. Nullptr when it cannot be created.
HttpClient* form_client() {
  static std::once_flag created;
  static std::unique_ptr<HttpClient> client;
  std::call_once(created, [] {
    auto made = HttpClient::create();
    if (made) client = std::make_unique<HttpClient>(std::move(made).value());
  });
  return client.get();
}

}  // namespace

std::string FormPostError::display() const {
  switch (kind) {
    case Kind::HttpStatus: {
      const auto phrase = reason_phrase(status);
      return "HTTP status error code: " + std::to_string(status) + " " +
             std::string(phrase ? *phrase : "<unknown status code>");
    }
    case Kind::ReadFailed:
      return "IO error: " + text;
    case Kind::RequestFailed:
      return "HTTP request error: " + text;
  }
  return {};
}

Expected<std::string, FormPostError> send_on_form_client(const HttpRequest& request) {
  HttpClient* client = form_client();
  if (client == nullptr) {
    return Unexpected(FormPostError{FormPostError::Kind::RequestFailed, 0,
                                    "the HTTP client could not be created"});
  }
  auto response = client->send(request);
  if (!response) {
    const HttpFailure& failure = response.error();
    if (failure.status == 0) {
      return Unexpected(FormPostError{FormPostError::Kind::RequestFailed, 0, failure.text});
    }
    if (failure.status != 200) {
      return Unexpected(FormPostError{FormPostError::Kind::HttpStatus, failure.status, {}});
    }
    return Unexpected(FormPostError{FormPostError::Kind::ReadFailed, 0, failure.text});
  }
  if (response->status != 200) {
    return Unexpected(FormPostError{FormPostError::Kind::HttpStatus, response->status, {}});
  }
  if (!is_valid_utf8(response->body)) {
    return Unexpected(
        FormPostError{FormPostError::Kind::ReadFailed, 0, "stream did not contain valid UTF-8"});
  }
  return std::move(response->body);
}

Expected<std::string, FormPostError> post_form_signed(std::string_view url, const Token& consumer,
                                                      const std::optional<Token>& token,
                                                      const Params& params,
                                                      const OAuth1Signer& signer) {
  const SignedRequest signed_request = signer.sign("POST", url, consumer, token, params);
  HttpRequest request;
  request.method = "POST";
  request.url = std::string(url);
  request.headers = {{"Authorization", signed_request.authorization},
                     {"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = signed_request.form_body;
  return send_on_form_client(request);
}

}  // namespace vell
