/*
 * Checks how app-only requests get their bearer token, by looking at the requests a fake service
 * has recorded. A token handed to backend_for is used directly, while a blank or absent one makes
 * the first get_bearer or post_json_bearer call fetch one from /oauth2/token with the consumer key
 * and secret. The backend then keeps the fetched token for later calls. A failed fetch must leave
 * nothing behind, and a token that cannot stand in a header must stop the request before it
 * leaves.
 */
#include "api/bearer_requests.h"

#include <gtest/gtest.h>

#include "support/test_backend.h"

namespace vell {
namespace {

using testing::backend_for;
using testing::FakeService;
using testing::Reply;

TEST(BearerToken, FetchedOncePerRunWithTheClientCredentials) {
  FakeService fake;
  fake.serve_bearer_token("app-token").check_bearer("app-token");
  fake.on_get("/2/users/by/username/jack", Reply::json(R"({"data":{"id":"12"}})"))
      .on_post("/2/tweets/search/stream/rules", Reply::json(R"({"meta":{}})"));
  AccountTokens tokens = testing::sample_tokens();
  // The key and secret hold characters that matter to the encoding checked below: a plus, a slash,
  // a space, a non-ASCII letter and a colon.
  tokens.consumer_key = "key+/ é";
  tokens.consumer_secret = "s:cret";
  HttpBackend backend = backend_for(fake, std::string(" \t"), tokens);  // blank: fetch

  auto user = get_bearer(backend, "/2/users/by/username/jack", {{"user.fields", "id"}});
  // The message after << is evaluated only when the assertion fails, so error() is not called on a
  // result that holds a value.
  ASSERT_TRUE(user.has_value()) << user.error().text;
  EXPECT_EQ((*user)["data"]["id"], "12");
  ASSERT_TRUE(
      post_json_bearer(backend, "/2/tweets/search/stream/rules", Json{{"add", Json::array()}})
          .has_value());
  // The fetched token has replaced the blank one in the backend, which is what spares the second
  // call a fetch.
  EXPECT_EQ(backend.bearer_token(), "app-token");

  const auto requests = fake.requests();
  // One token request and two API calls; without the cache there would be four.
  ASSERT_EQ(requests.size(), 3u);
  const auto& token_request = requests[0];
  EXPECT_EQ(token_request.method, "POST");
  EXPECT_EQ(token_request.path, "/oauth2/token");
  EXPECT_EQ(token_request.raw_query, "");
  // Key and secret are percent-encoded separately, then joined by a colon and put into Base64. The
  // colon inside s:cret thus becomes %3A and cannot be taken for the separator.
  EXPECT_EQ(token_request.header("Authorization"),
            "Basic a2V5JTJCJTJGJTIwJUMzJUE5OnMlM0FjcmV0");  // key%2B%2F%20%C3%A9:s%3Acret
  EXPECT_EQ(token_request.header("Content-Type"),
            "application/x-www-form-urlencoded;charset=UTF-8");
  EXPECT_EQ(token_request.header("Accept"), "*/*");
  EXPECT_EQ(token_request.body, "grant_type=client_credentials");

  EXPECT_EQ(requests[1].header("Authorization"), "Bearer app-token");
  EXPECT_EQ(requests[1].header("Accept"), "*/*");
  EXPECT_EQ(requests[1].raw_query, "user.fields=id");
  EXPECT_EQ(requests[2].header("Authorization"), "Bearer app-token");
  // The JSON post names its Accept type, unlike the plain GET above, which takes anything.
  EXPECT_EQ(requests[2].header("Accept"), "application/json");
  EXPECT_EQ(requests[2].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[2].body, R"({"add":[]})");
}

TEST(BearerToken, AGivenTokenIsUsedAsItIs) {
  FakeService fake;
  fake.on_get("/2/tweets", Reply::json("[]"));
  HttpBackend backend = backend_for(fake, std::string("env-token"));
  ASSERT_TRUE(get_bearer(backend, "/2/tweets", {}).has_value());
  ASSERT_TRUE(get_bearer(backend, "/2/tweets", {}).has_value());
  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u);  // no token request
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer env-token");
  EXPECT_EQ(requests[0].target, "/2/tweets");  // no '?' without parameters
}

TEST(BearerToken, BadTokenAnswersFailAndLeaveTheCacheEmpty) {
  struct Case {
    Reply reply;
    ApiError::Kind kind;
    std::string text;
  };
  const std::string no_token = "OAuth2 token response did not include access_token";
  // An answer that is valid JSON but has no usable token gives Message, as does an HTTP error; an
  // answer that is not JSON from end to end gives JsonParse. The last row holds a complete object,
  // then a NUL and more text, so a reader that stopped at the NUL would wrongly accept it. That
  // body is joined from pieces because a string built from a plain literal would itself end at the
  // NUL.
  const Case cases[] = {
      {Reply::json(R"({"access_token":42})"), ApiError::Kind::Message, no_token},
      {Reply::json(R"({"access_token":"  "})"), ApiError::Kind::Message, no_token},
      {Reply::json(R"(["access_token"])"), ApiError::Kind::Message, no_token},
      {Reply::json(R"({"access_token":"tok\nX-Evil: 1"})"), ApiError::Kind::Message,
       "OAuth2 token response held an access_token with a control character"},
      {Reply::error(503, "Over capacity"), ApiError::Kind::Message, "503: Over capacity"},
      {Reply::text("not json"), ApiError::Kind::JsonParse,
       "the answer of /oauth2/token is not JSON"},
      {Reply::text(""), ApiError::Kind::JsonParse, "the answer of /oauth2/token is not JSON"},
      {Reply::json(std::string(R"({"access_token":"tok"})") + '\0' + "junk"),
       ApiError::Kind::JsonParse, "the answer of /oauth2/token is not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.reply.body));
    FakeService fake;
    fake.on_post("/oauth2/token", c.reply).on_get("/2/tweets", Reply::json("{}"));
    HttpBackend backend = backend_for(fake);
    auto result = get_bearer(backend, "/2/tweets", {});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, c.kind);
    if (!c.text.empty()) {
      EXPECT_EQ(result.error().text, c.text);
    }
    EXPECT_EQ(backend.bearer_token(), std::nullopt);
    // Without a token the API request itself is not attempted.
    EXPECT_EQ(fake.count("GET", "/2/tweets"), 0u);
    // The next app-only request asks again.
    (void)get_bearer(backend, "/2/tweets", {});
    // One token request for each get_bearer call: a failure is not remembered, so a later call can
    // still succeed.
    EXPECT_EQ(fake.count("POST", "/oauth2/token"), 2u);
  }
}

TEST(BearerToken, ATokenWithControlCharactersIsNeverSent) {
  FakeService fake;
  fake.on_get("/2/tweets", Reply::json("{}"));
  // CR LF ends a header line, so sending this token would add a second header, X-Evil, to the
  // request.
  HttpBackend backend = backend_for(fake, std::string("tok\r\nX-Evil: 1"));
  auto result = get_bearer(backend, "/2/tweets", {});
  ASSERT_FALSE(result.has_value());
  // The message names the address and the header but leaves out the value, so the token does not
  // show up in error output.
  EXPECT_EQ(result.error().text, "request to " + fake.url() +
                                     "/2/tweets not sent: the value of the Authorization header "
                                     "holds a control character");
  // The check comes before any sending, so the service sees nothing at all.
  EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace vell
