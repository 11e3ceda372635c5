#include "api/pin_flow.h"

#include "api/form_post.h"
#include "api/url.h"
#include "core/json.h"
#include "core/utf8.h"

namespace vell {

namespace {

std::string decode_form_component(std::string_view text) { return utf8_lossy(form_decode(text)); }

std::string request_token_endpoint(std::string_view api_base) {
  return std::string(api_base) + "/oauth/request_token";
}

std::string access_token_endpoint(std::string_view api_base) {
  return std::string(api_base) + "/oauth/access_token";
}

// The account check, without its query.
std::string account_check_endpoint(std::string_view api_base) {
  return std::string(api_base) + "/2/users/me";
}

// The field's value when it is present and not empty.
std::optional<std::string> non_empty_field(const FormFields& fields, const std::string& name) {
  auto found = fields.find(name);
  if (found == fields.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

// The answer of a token request: its token and secret, neither empty, and
// the whole form beside them.
struct TokenPair {
  std::string token;
  std::string secret;
  FormFields fields;
};

// One token request, a signed form POST of `endpoint`, its body parsed as
// form data. A FormPostError becomes an ApiError message with the error's
// text, and a refusal keeps its status, so that the hint after it follows
// the service's answer as on every other path; a missing or empty token or
// secret, the message that names it in the `kind` ("request token", "access
// token") response.
Expected<TokenPair, ApiError> request_token_pair(const std::string& endpoint, const Token& consumer,
                                                 const std::optional<Token>& token,
                                                 const Params& params, std::string_view kind) {
  auto posted = post_form_signed(endpoint, consumer, token, params);
  if (!posted) {
    ApiError error = ApiError::message(posted.error().display());
    const FormPostError& failure = posted.error();
    if (failure.kind == FormPostError::Kind::HttpStatus &&
        (failure.status < 200 || failure.status > 299)) {
      error.status = failure.status;
    }
    return Unexpected(std::move(error));
  }
  FormFields fields = parse_form_data(*posted);
  const auto missing = [&](std::string_view name) {
    return Unexpected(
        ApiError::message(std::string(name) + " missing from " + std::string(kind) + " response"));
  };
  auto token_value = non_empty_field(fields, "oauth_token");
  if (!token_value) return missing("oauth_token");
  auto secret = non_empty_field(fields, "oauth_token_secret");
  if (!secret) return missing("oauth_token_secret");
  return TokenPair{std::move(*token_value), std::move(*secret), std::move(fields)};
}

}  // namespace

std::string developer_portal_page(const ServiceBases& bases) {
  return bases.developer + "/en/portal/projects-and-apps";
}

std::string authorization_page(std::string_view api_base, std::string_view request_token) {
  return std::string(api_base) + "/oauth/authorize?oauth_token=" + percent_encode(request_token);
}

FormFields parse_form_data(std::string_view text) {
  FormFields fields;
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    std::string_view piece = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    std::string_view name = piece.substr(0, equals);
    std::string_view value =
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
    fields.insert_or_assign(decode_form_component(name), decode_form_component(value));
  }
  return fields;
}

Expected<RequestToken, ApiError> fetch_request_token(std::string_view api_base,
                                                     const std::string& api_key,
                                                     const std::string& api_secret) {
  auto pair = request_token_pair(request_token_endpoint(api_base), Token{api_key, api_secret},
                                 std::nullopt, {{"oauth_callback", "oob"}}, "request token");
  if (!pair) return Unexpected(std::move(pair).error());
  return RequestToken{std::move(pair->token), std::move(pair->secret)};
}

Expected<AccessToken, ApiError> fetch_access_token(std::string_view api_base,
                                                   const std::string& api_key,
                                                   const std::string& api_secret,
                                                   const RequestToken& request_token,
                                                   std::string_view pin) {
  auto pair =
      request_token_pair(access_token_endpoint(api_base), Token{api_key, api_secret},
                         Token{request_token.oauth_token, request_token.oauth_token_secret},
                         {{"oauth_verifier", std::string(trim_white_space(pin))}}, "access token");
  if (!pair) return Unexpected(std::move(pair).error());
  return AccessToken{std::move(pair->token), std::move(pair->secret),
                     non_empty_field(pair->fields, "screen_name")};
}

std::optional<std::string> fetch_verified_username(std::string_view api_base, const Token& consumer,
                                                   const Token& access) {
  const std::string url = account_check_endpoint(api_base);
  const SignedRequest signed_request =
      OAuth1Signer().sign("GET", url, consumer, access, {{"user.fields", "username"}});
  HttpRequest request;
  request.method = "GET";
  request.url = url + "?" + signed_request.form_body;
  request.headers = {{"Authorization", signed_request.authorization}};
  auto body = send_on_form_client(request);
  if (!body) return std::nullopt;

  const Json answer = parse_json(*body);
  if (answer.is_discarded() || !answer.is_object() || answer.empty()) return std::nullopt;
  auto data = answer.find("data");
  if (data == answer.end() || !data->is_object() || data->empty()) return std::nullopt;
  auto named = data->find("username");
  if (named == data->end()) named = data->find("screen_name");
  if (named == data->end() || !named->is_string()) return std::nullopt;
  return named->get<std::string>();
}

}  // namespace vell
