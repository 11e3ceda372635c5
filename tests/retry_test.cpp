/*
 * Checks which failed requests are sent again, how often, and what the final error reports. The
 * rule works on the error text: message_status reads a status from its head, and 429 or a 5xx
 * status allows another attempt, up to three in total. The first tests call the rule directly with
 * made-up errors, and the others run bearer, signed and posted requests through an HttpBackend
 * against a FakeService that records what arrives.
 */
#include "api/retry.h"

#include <gtest/gtest.h>

#include "api/bearer_requests.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using testing::backend_for;
using testing::FakeService;
using testing::Reply;

TEST(MessageStatus, ReadsTheFirstThreeBytes) {
  // Exactly three bytes are parsed as an unsigned number, with a plus sign allowed, so "+42" gives
  // 42 while "42" is too short and gives 0. The é takes two bytes: in "5é0" it fills bytes two and
  // three, and in the next row the cut falls in its middle.
  const std::pair<std::string, std::uint16_t> cases[] = {
      {"503: Service Unavailable", 503},
      {"429: Too Many Requests", 429},
      {"404", 404},
      {"+42: x", 42},
      {"-42: x", 0},
      {" 42", 0},
      {"42", 0},
      {"", 0},
      {"5é0", 0},
      {"50\xC3\xA9", 0},  // the fourth byte continues the third's character
      {"Unsupported HTTP method: get", 0},
      {"error sending request for url (x): refused", 0},
  };
  for (const auto& [text, status] : cases) EXPECT_EQ(message_status(text), status) << text;
}

TEST(RetryRule, OnlyA429OrA5xxHeadIsTriedAgain) {
  // The rows sit on both sides of each bound: 428 and 430 around 429, then 499 and 600 around the
  // 5xx range. "+50" reads as 50, which is not retried.
  const std::pair<std::string, int> cases[] = {
      {"429: x", 3}, {"500: x", 3}, {"503: x", 3}, {"599: x", 3}, {"000: x", 1}, {"+50: x", 1},
      {"400: x", 1}, {"404: x", 1}, {"428: x", 1}, {"430: x", 1}, {"499: x", 1}, {"600: x", 1},
  };
  for (const auto& [text, attempts] : cases) {
    int tries = 0;
    auto result = retry_by_rule([&]() -> Expected<Json, ApiError> {
      ++tries;
      return Unexpected(ApiError::message(text));
    });
    EXPECT_EQ(tries, attempts) << text;
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().text, text);
  }
}

class RetryTest : public ::testing::Test {
 protected:
  // The backend is built from the fake, and members are initialised in declaration order, so the
  // fake has to come first. It is also destroyed last.
  FakeService fake;
  HttpBackend backend = backend_for(fake, std::string("app-token"));
};

TEST_F(RetryTest, RetryableFailuresAreTriedThreeTimes) {
  struct Case {
    std::vector<Reply> replies;
    std::size_t requests;
    std::string error;  // empty: success
    // The failure's own status, and those of the attempts before it.
    std::uint16_t status = 0;
    std::vector<std::uint16_t> others{};
  };
  // When the replies run out the last one is repeated, which is why a single 429 is met three
  // times. A status outside the rule ends the loop at once: 429 then 403 makes two requests,
  // reports 403 as the error's own status and keeps 429 among the others.
  const Case cases[] = {
      {{Reply::error(503, "busy"), Reply::json(R"({"ok":1})")}, 2, ""},
      {{Reply::error(429, "Rate limit exceeded")}, 3, "429: Rate limit exceeded", 429, {429, 429}},
      {{Reply::status_only(500), Reply::status_only(599), Reply::error(502, "third")},
       3,
       "502: third",
       502,
       {500, 599}},
      {{Reply::error(429, "slow"), Reply::error(403, "Forbidden")},
       2,
       "403: Forbidden",
       403,
       {429}},
      {{Reply::error(404, "Not Found")}, 1, "404: Not Found", 404},
      {{Reply::error(400, "bad"), Reply::json("{}")}, 1, "400: bad", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.empty() ? "a success" : c.error);
    fake.clear_requests();
    fake.on_get("/2/users", c.replies);
    // The key ids appears twice on purpose: both pairs must be sent, with the comma encoded as
    // %2C.
    auto result = with_retry(backend, get_bearer, "/2/users", {{"ids", "1,2"}, {"ids", "3"}});
    EXPECT_EQ(fake.count("GET", "/2/users"), c.requests);
    if (c.error.empty()) {
      ASSERT_TRUE(result.has_value()) << result.error().text;
      EXPECT_EQ((*result)["ok"], 1);
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().text, c.error);
      EXPECT_EQ(result.error().status, c.status);
      EXPECT_EQ(result.error().other_statuses, c.others);
    }
    // Every attempt sends the same parameters, in the same order.
    for (const auto& request : fake.requests()) EXPECT_EQ(request.raw_query, "ids=1%2C2&ids=3");
  }
}

TEST_F(RetryTest, SignedReadsRetryToo) {
  fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret)
      .on_get("/2/users/me", {Reply::error(500, "oops"), Reply::json(R"({"data":{"id":"1"}})")});
  auto result = get_with_retry(backend, "/2/users/me", {{"user.fields", "id"}});
  ASSERT_TRUE(result.has_value()) << result.error().text;
  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The second attempt has to pass the signature check as well, not just the first.
  for (const auto& request : requests) {
    EXPECT_EQ(request.oauth_problem, "");
    EXPECT_EQ(request.raw_query, "user.fields=id");
  }
}

TEST_F(RetryTest, StreamRulesSendTheSameBodyEachTime) {
  fake.on_post("/2/tweets/search/stream/rules", {Reply::error(503, "a"), Reply::error(429, "b"),
                                                 Reply::json(R"({"data":[{"id":"7"}]})")});
  // Success comes on the third and last attempt allowed, so the body must survive two failed sends
  // unchanged.
  const Json body = {{"add", Json::array({Json{{"value", "cats -dogs"}, {"tag", "t"}}})}};
  auto result = post_stream_rules(backend, body);
  ASSERT_TRUE(result.has_value()) << result.error().text;
  EXPECT_EQ((*result)["data"][0]["id"], "7");
  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& request : requests) EXPECT_EQ(request.json(), body);
}

TEST(RetryTokens, TheTokenRequestIsPartOfEachAttempt) {
  FakeService fake;
  fake.on_post("/oauth2/token", {Reply::error(503, "down"), Reply::error(503, "down"),
                                 Reply::json(R"({"access_token":"t"})")})
      .on_get("/2/users", Reply::json("{}"));
  HttpBackend backend = backend_for(fake);
  ASSERT_TRUE(with_retry(backend, get_bearer, "/2/users", {}).has_value());
  // This backend starts without a token, so an attempt first asks for one. Two attempts end at the
  // 503 of the token request and never reach /2/users; the third gets its token and sends the one
  // GET. Token failures therefore use up the same three attempts.
  EXPECT_EQ(fake.count("POST", "/oauth2/token"), 3u);
  EXPECT_EQ(fake.count("GET", "/2/users"), 1u);

  // A token answer that is not JSON is not retried.
  FakeService other;
  other.on_post("/oauth2/token", Reply::text("<html>"));
  HttpBackend fresh = backend_for(other);
  auto result = with_retry(fresh, get_bearer, "/2/users", {});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, ApiError::Kind::JsonParse);
  EXPECT_EQ(other.count("POST", "/oauth2/token"), 1u);
}

}  // namespace
}  // namespace vell
