/*
 * Drives the signed HTTP layer against a fake service and checks both sides of each exchange: the
 * value or error text the caller gets, and the request the fake recorded. The fake recomputes
 * OAuth signatures from the secrets given to check_oauth; a mismatch is answered with 401 and
 * noted in oauth_problem, so an empty oauth_problem is how a test sees that a signature was right.
 * Replies are scripted by path before the call, and the recorded requests are read after it. The
 * later tests leave the fixture and use HttpClient and post_form_signed directly, mostly for
 * failures: a closed port, a bad header value, an oversized or broken answer.
 */
#include "api/signed_request.h"

#include <gtest/gtest.h>

#include "api/form_post.h"
#include "api/http_backend.h"
#include "api/url.h"
#include "support/fake_service.h"
#include "support/sample_account.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::Pairs;
using testing::Reply;

class SignedRequestTest : public ::testing::Test {
 protected:
  // Set before any request, so that tests of this fixture have their signatures checked without
  // asking for it.
  SignedRequestTest() { fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret); }

  // Takes the tokens by value so that a test can pass a copy with one secret changed. EXPECT is
  // used because ASSERT returns without a value and does not compile in a function that returns
  // one.
  HttpBackend open(AccountTokens tokens = testing::sample_tokens()) {
    auto backend = HttpBackend::open(fake.bases(), std::move(tokens));
    EXPECT_TRUE(backend.has_value());
    return std::move(backend).value();
  }

  // GoogleTest builds a new fixture for each test, so scripted replies and recorded requests do
  // not carry over.
  FakeService fake;
};

TEST_F(SignedRequestTest, GetIsSignedAndCarriesItsQueryInOrder) {
  fake.on_get("/2/users/me", Reply::json(R"({"data":{"id":"1","username":"alice"}})"));
  HttpBackend backend = open();
  // The key ids comes twice, with 2 before 1. OAuth 1.0 sorts parameters for the signature, but
  // the query must go out in the caller's order, so sorting the caller's list itself would break
  // the raw_query check below.
  auto user =
      backend.get("/2/users/me", {{"user.fields", "id,username"}, {"ids", "2"}, {"ids", "1"}});
  ASSERT_TRUE(user.has_value()) << user.error().text;
  EXPECT_EQ((*user)["data"]["username"], "alice");

  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.oauth_problem, "");
  EXPECT_TRUE(request.header("Authorization").starts_with("OAuth "));
  EXPECT_EQ(request.raw_query, "user.fields=id%2Cusername&ids=2&ids=1");
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("User-Agent"), "vell/5.0");
  EXPECT_FALSE(request.has_header("Content-Type"));
  EXPECT_EQ(request.body, "");
}

TEST_F(SignedRequestTest, WrongSecretsAreRefusedByTheFake) {
  fake.on_get("/2/users/me", Reply::json("{}"));
  AccountTokens wrong = testing::sample_tokens();
  // Only the token secret is wrong. OAuth 1.0 signs with the consumer secret and the token secret
  // together, so one bad half is enough for a refusal.
  wrong.token_secret = "not-the-token-secret";
  HttpBackend backend = open(wrong);
  auto result = backend.get("/2/users/me", {});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "401: Could not authenticate you.");
  // The refused request was still sent and recorded; the fake turned it down, not the client.
  EXPECT_NE(fake.requests().at(0).oauth_problem, "");
}

TEST_F(SignedRequestTest, PostAndDeleteSendParametersInTheQueryOnly) {
  fake.on_post("/1.1/statuses/update.json", Reply::json(R"({"id":5})"))
      .on_delete("/2/users/1/following/2", Reply::json(R"({"data":{"following":false}})"));
  HttpBackend backend = open();
  ASSERT_TRUE(
      backend.post("/1.1/statuses/update.json", {{"status", "a b"}, {"x", "&"}}).has_value());
  ASSERT_TRUE(backend.del("/2/users/1/following/2", {}).has_value());

  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  // On the wire a space becomes + and & becomes %26, while OAuth 1.0 signs a space as %20. The
  // sent form and the signed form therefore differ, and the signature has to be built from the
  // plain values.
  EXPECT_EQ(requests[0].raw_query, "status=a+b&x=%26");
  EXPECT_EQ(requests[0].query, (Pairs{{"status", "a b"}, {"x", "&"}}));
  EXPECT_EQ(requests[0].body, "");
  EXPECT_FALSE(requests[0].has_header("Content-Type"));
  EXPECT_EQ(requests[0].oauth_problem, "");
  EXPECT_EQ(requests[1].method, "DELETE");
  EXPECT_EQ(requests[1].raw_query, "");
  EXPECT_EQ(requests[1].oauth_problem, "");
}

TEST_F(SignedRequestTest, PostJsonSendsACompactBodyOutsideTheSignature) {
  fake.on_post("/2/tweets", Reply::json(R"({"data":{"id":"9"}})", 201));
  HttpBackend backend = open();
  auto result =
      backend.post_json("/2/tweets", Json{{"text", "hi there"}, {"reply", {{"id", "1"}}}});
  ASSERT_TRUE(result.has_value()) << result.error().text;
  const auto request = fake.requests().at(0);
  // The keys come out sorted, reply before text, although the call gives text first, and there is
  // no white space between tokens.
  EXPECT_EQ(request.body, R"({"reply":{"id":"1"},"text":"hi there"})");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_EQ(request.raw_query, "");
  // OAuth 1.0 signs body parameters only when the body is form-encoded. A signature that took in
  // this JSON text would not match.
  EXPECT_EQ(request.oauth_problem, "");
}

TEST_F(SignedRequestTest, FormBodyIsSignedAndLeavesTheQueryEmpty) {
  fake.on_post("/1.1/account/update_profile_image.json", Reply::json(R"({"id_str":"1"})"));
  HttpBackend backend = open();
  // The values hold characters with a meaning in form encoding: an unescaped + would be read as a
  // space, and a bare & would split the pair. The key image stands on both sides of note, so the
  // comparison with request.form() holds only if order and duplicates survive.
  const Pairs form = {{"image", "a+b/c=="}, {"note", "x & y~"}, {"image", "second"}};
  auto result = send_signed_form_body(backend, "/1.1/account/update_profile_image.json", form);
  ASSERT_TRUE(result.has_value()) << result.error().text;
  EXPECT_EQ((*result)["id_str"], "1");
  const auto request = fake.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.raw_query, "");
  EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.form(), form);
  EXPECT_EQ(request.oauth_problem, "");

  // The fake does check it: other secrets are refused.
  AccountTokens wrong = testing::sample_tokens();
  // This time the consumer secret is the wrong half; the token secret stays right.
  wrong.consumer_secret = "other";
  HttpBackend wrongly_signed = open(wrong);
  EXPECT_EQ(send_signed_form_body(wrongly_signed, "/1.1/account/update_profile_image.json", form)
                .error()
                .text,
            "401: Could not authenticate you.");
}

TEST_F(SignedRequestTest, AnswersBecomeValuesOrStatusMessages) {
  fake.on_get("/blank", Reply::text(" \n"))
      .on_get("/word", Reply::text("hello"))
      .on_get("/missing", Reply::error(404, "Not here"))
      .on_get("/cut", Reply::json(R"({"data":)").then_drop());
  HttpBackend backend = open();
  // A body of nothing but white space is a success with a null value, not a parse error.
  EXPECT_EQ(send_signed(backend, "GET", "/blank", {}).value(), Json(nullptr));
  EXPECT_EQ(send_signed(backend, "GET", "/word", {}).error().text,
            "the answer of /word is not JSON (content type text/plain)");
  EXPECT_EQ(send_signed(backend, "GET", "/missing", {}).error().text, "404: Not here");
  // A body cut short reports the client's error, without the status.
  auto cut = send_signed(backend, "GET", "/cut", {});
  ASSERT_FALSE(cut.has_value());
  // The partial body is also invalid JSON, so this text shows that the failed read is reported
  // before any parsing is tried.
  EXPECT_TRUE(
      cut.error().text.starts_with("error reading the answer from url (" + fake.url() + "/cut)"))
      << cut.error().text;
}

TEST_F(SignedRequestTest, UnsupportedMethodSendsNothing) {
  HttpBackend backend = open();
  // Methods are compared with their case: "get" is refused although "GET" works.
  for (const char* method : {"get", "PUT", ""}) {
    SCOPED_TRACE(std::string("method '") + method + "'");
    auto result = send_signed(backend, method, "/2/users/me", {{"a", "b"}});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, ApiError::Kind::Message);
    EXPECT_EQ(result.error().text, "Unsupported HTTP method: " + std::string(method));
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(SignedRequestTest, UserTextStaysInItsPathSegment) {
  // The route is registered in escaped form. path_segment turns each / into %2F and the ? into %3F
  // and leaves the dots, so "a/../1.1?x" stays one segment; unescaped, it would climb out of the
  // path and start a query.
  fake.on_get("/2/users/by/username/a%2F..%2F1.1%3Fx", Reply::json(R"({"data":{}})"));
  HttpBackend backend = open();
  auto result = backend.get("/2/users/by/username/" + path_segment("a/../1.1?x"), {});
  ASSERT_TRUE(result.has_value()) << result.error().text;
  EXPECT_EQ(fake.requests().at(0).oauth_problem, "");
  EXPECT_TRUE(fake.unmatched().empty());
}

TEST(HttpClientErrors, ClientTextsNeverLookLikeAStatus) {
  std::string closed_url;
  {
    // The inner scope destroys the fake but keeps its URL, which leaves an address where nothing
    // answers.
    FakeService gone;
    closed_url = gone.url();
  }
  auto backend =
      HttpBackend::open(ServiceBases{closed_url, closed_url, closed_url}, testing::sample_tokens());
  ASSERT_TRUE(backend.has_value());
  auto result = backend->get("/2/users/me", {{"q", "secret"}});
  ASSERT_FALSE(result.has_value());
  // The closing parenthesis follows the path directly, so the query q=secret is left out of the
  // message. The text also starts with words, so it cannot be taken for a status message such as
  // "404: Not here".
  EXPECT_TRUE(result.error().text.starts_with("error sending request for url (" + closed_url +
                                              "/2/users/me): "))
      << result.error().text;
}

TEST(HttpClientErrors, ControlCharactersInHeadersAreRefusedBeforeSending) {
  FakeService fake;
  auto client = HttpClient::create();
  ASSERT_TRUE(client.has_value());
  // A line break would end the header and let the rest pass as another one. A tab and the DEL
  // character are refused as well, at the end of a value or inside it.
  for (const char* value : {"Bearer abc\r\nX-Injected: 1", "Bearer abc\n", "a\tb", "a\x7f"}) {
    SCOPED_TRACE(::testing::PrintToString(value));
    auto result =
        client->send(HttpRequest{"GET", fake.url() + "/x", {{"Authorization", value}}, {}});
    ASSERT_FALSE(result.has_value());
    // The message names the header but does not repeat its value, which may be a credential.
    EXPECT_EQ(result.error().text, "request to " + fake.url() +
                                       "/x not sent: the value of the Authorization header holds "
                                       "a control character");
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST(HttpClientErrors, AnAnswerLongerThanTheLimitFails) {
  FakeService fake;
  // The two quotes count towards the body: 1022 + 2 = 1024 bytes just meets the limit set below,
  // and 1023 + 2 = 1025 is one too many. The endless replies can end only if the client stops
  // reading by itself.
  fake.on_get("/endless", Reply::endless(std::string(64 << 10, ' ')))
      .on_get("/endless-error", Reply::endless(std::string(64 << 10, ' '), 500))
      .on_get("/exact", Reply::json("\"" + std::string(1022, 'x') + "\""))
      .on_get("/over", Reply::json("\"" + std::string(1023, 'x') + "\""));
  HttpClientOptions options;
  options.body_limit = 1024;
  auto client = HttpClient::create(options);
  ASSERT_TRUE(client.has_value());
  const auto get = [&](const std::string& path) {
    return client->send(HttpRequest{"GET", fake.url() + path + "?q=1", {}, {}});
  };
  EXPECT_EQ(get("/exact").value().body.size(), 1024u);
  // The limit holds for error answers too: the 500 reply gives the same text, without its status.
  // The ?q=1 that the helper adds is missing from the message.
  for (const char* path : {"/over", "/endless", "/endless-error"}) {
    SCOPED_TRACE(path);
    auto result = get(path);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().text, "error reading the answer from url (" + fake.url() + path +
                                       "): the answer is longer than the limit of 1 KiB");
  }
  // The run's client holds answers up to 64 MiB.
  EXPECT_EQ(HttpClientOptions{}.body_limit, std::size_t{64} << 20);
  EXPECT_EQ(describe_size(std::size_t{64} << 20), "64 MiB");
  // 1000 is below 1024 and stays in bytes, whereas the limit of 1024 above reads as 1 KiB.
  EXPECT_EQ(describe_size(1000), "1000 bytes");
}

TEST(PostFormSigned, SignsTheFormBody) {
  FakeService fake;
  fake.check_oauth("api-secret", "")
      .on_post("/oauth/request_token",
               Reply::text("oauth_token=rt&oauth_token_secret=rs&oauth_callback_confirmed=true",
                           200, "text/html"));
  // No token exists yet at this step, so nullopt is passed and only the consumer secret goes into
  // the signature. The answer comes back as raw text, whatever its content type; here it is
  // text/html.
  auto body = post_form_signed(fake.url() + "/oauth/request_token", Token{"api-key", "api-secret"},
                               std::nullopt, {{"oauth_callback", "oob"}});
  ASSERT_TRUE(body.has_value()) << body.error().display();
  EXPECT_EQ(*body, "oauth_token=rt&oauth_token_secret=rs&oauth_callback_confirmed=true");
  const auto request = fake.requests().at(0);
  EXPECT_EQ(request.body, "oauth_callback=oob");
  EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(request.has_header("User-Agent"));
  EXPECT_EQ(request.oauth_problem, "");
}

TEST(PostFormSigned, FailureKinds) {
  FakeService fake;
  // 201 is a success status in HTTP, yet it counts as a failure here, so a 2xx answer is not
  // enough.
  fake.on_post("/created", Reply::text("oauth_token=t", 201))
      .on_post("/refused", Reply::error(401, "no"))
      .on_post("/cut", Reply::text("oauth_token=t").then_drop())
      .on_post("/latin", Reply::text("a\xFF"));
  const Token consumer{"k", "s"};
  const Token token{"t", "ts"};
  auto created =
      post_form_signed(fake.url() + "/created", consumer, token, {{"oauth_verifier", "1"}});
  ASSERT_FALSE(created.has_value());
  EXPECT_EQ(created.error().display(), "HTTP status error code: 201 Created");
  // Only the status is shown; the service's own message, "no", is dropped, unlike in send_signed.
  EXPECT_EQ(post_form_signed(fake.url() + "/refused", consumer, token).error().display(),
            "HTTP status error code: 401 Unauthorized");
  EXPECT_EQ(post_form_signed(fake.url() + "/cut", consumer, token).error().kind,
            FormPostError::Kind::ReadFailed);
  // The byte 0xFF never occurs in UTF-8. The answer arrives whole, but a body that is not valid
  // text counts as a failed read.
  EXPECT_EQ(post_form_signed(fake.url() + "/latin", consumer, token).error().kind,
            FormPostError::Kind::ReadFailed);
  std::string closed_url;
  {
    FakeService gone;
    closed_url = gone.url();
  }
  auto refused = post_form_signed(closed_url + "/oauth/access_token", consumer, token);
  ASSERT_FALSE(refused.has_value());
  // With no connection there is no answer to read, so the kind differs from that of a body cut
  // short.
  EXPECT_EQ(refused.error().kind, FormPostError::Kind::RequestFailed);
  EXPECT_TRUE(refused.error().display().starts_with("HTTP request error: error sending request"));
}

}  // namespace
}  // namespace vell
