#include "api/http_backend.h"

#include "api/signed_request.h"
#include "api/stream_reader.h"

namespace vell {

HttpBackend::HttpBackend(const ServiceBases& bases, AccountTokens tokens, HttpClient client)
    : base_url_(bases.api),
      web_base_(bases.web),
      tokens_(std::move(tokens)),
      bearer_token_(tokens_.bearer_token),
      client_(std::move(client)) {}

Expected<HttpBackend, ApiError> HttpBackend::open(const ServiceBases& bases, AccountTokens tokens) {
  HttpClientOptions options;
  options.user_agent = std::string(kUserAgent);
  auto client = HttpClient::create(std::move(options));
  if (!client) return Unexpected(ApiError::message(std::move(client).error()));
  return HttpBackend(bases, std::move(tokens), std::move(client).value());
}

Expected<Json, ApiError> HttpBackend::get(std::string_view path, Params params) {
  return send_signed(*this, "GET", path, std::move(params));
}

Expected<Json, ApiError> HttpBackend::post(std::string_view path, Params params) {
  return send_signed(*this, "POST", path, std::move(params));
}

Expected<Json, ApiError> HttpBackend::post_json(std::string_view path, Json body) {
  return send_signed(*this, "POST", path, {}, std::move(body));
}

Expected<Json, ApiError> HttpBackend::del(std::string_view path, Params params) {
  return send_signed(*this, "DELETE", path, std::move(params));
}

Expected<void, ApiError> HttpBackend::stream(std::string_view path, Params params,
                                             const StreamHandler& handler) {
  return stream_lines(*this, path, std::move(params), handler);
}

}  // namespace vell
