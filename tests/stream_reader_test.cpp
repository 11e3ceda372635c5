/*
 * Drives `HttpBackend::stream` against a fake service and checks how raw chunks turn into JSON
 * values and what ends the call. A test scripts the fake's answer first, then reads, then looks at
 * both the result and `values`. Values handed on before a failure stay in `values`, so the error
 * cases check them too. The line-limit and token tests build their own backends, because the
 * fixture's has a ready token and no small limit.
 */
#include "api/stream_reader.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/sample_account.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using namespace std::chrono_literals;
using testing::backend_for;
using testing::FakeService;
using testing::Reply;

constexpr const char* kPath = "/2/tweets/search/stream";

// gtest builds a new fixture for each test, so `values` starts empty and no scripted answer
// carries over.
class StreamTest : public ::testing::Test {
 protected:
  // Reads the stream, keeping every value; stops after `limit` values.
  Expected<void, ApiError> read(Params params = {}, std::size_t limit = 1000) {
    // The value is kept before the limit is tested: with `limit` 1 the first value is stored, 1 <
    // 1 is false, and the handler asks to stop.
    return backend.stream(kPath, std::move(params), [&](const Json& value) {
      values.push_back(value);
      return values.size() < limit;
    });
  }

  // Must stay declared before `backend`, which is built from it; members are initialised in
  // declaration order.
  FakeService fake;
  HttpBackend backend = backend_for(fake, std::string("app-token"));
  std::vector<Json> values;
};

TEST_F(StreamTest, LinesAreReassembledTrimmedAndFiltered) {
  const std::string long_text(20000, 'x');
  fake.on_get(kPath,
              Reply::stream({
                  "{\"a\":1}\n\r\n",             // a keep-alive line after the first
                  " \t{\"b\":2}\t \r\n{\"c\":",  // a line split across chunks
                  "3}\nnot json\n{\"d\":4} word\n\n", "{\"long\":\"" + long_text.substr(0, 9000),
                  long_text.substr(9000) + "\"}\n",
                  "{\"last\":true}",  // no line feed at the end
              }));
  auto result = read({{"tweet.fields", "id,text"}});
  ASSERT_TRUE(result.has_value()) << result.error().text;
  // Five values from seven non-blank lines: `not json` and `{"d":4} word` are skipped without
  // ending the stream, and the unterminated last line still counts.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0], Json({{"a", 1}}));
  EXPECT_EQ(values[1], Json({{"b", 2}}));
  EXPECT_EQ(values[2], Json({{"c", 3}}));
  EXPECT_EQ(values[3]["long"], long_text);
  EXPECT_EQ(values[4], Json({{"last", true}}));

  const auto request = fake.requests().at(0);
  EXPECT_EQ(request.target, std::string(kPath) + "?tweet.fields=id%2Ctext");
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("Authorization"), "Bearer app-token");
}

// A stop asked for by the handler is a success, not an error. `{"n":2}` shares a chunk with
// `{"n":1}`, so the rest of a chunk that has already arrived must not be handed on either.
TEST_F(StreamTest, AHandlerThatStopsEndsTheCall) {
  fake.on_get(kPath, Reply::stream({"{\"n\":1}\n{\"n\":2}\n", "{\"n\":3}\n"})
                         .with_chunk_delay(50ms)
                         .then_silence(60s));
  auto result = read({}, 1);
  ASSERT_TRUE(result.has_value()) << result.error().text;
  EXPECT_EQ(values, std::vector<Json>{Json({{"n", 1}})});
  EXPECT_EQ(fake.requests().at(0).target, kPath);
}

// Unlike a line that is merely not JSON, a byte that cannot occur in UTF-8 is fatal: `{"after":1}`
// is never delivered, though it came in the same chunk.
TEST_F(StreamTest, InvalidUtf8EndsTheStreamAfterEarlierValues) {
  fake.on_get(kPath, Reply::stream({"{\"ok\":1}\n", "{\"bad\":\"\xFF\"}\n{\"after\":1}\n"}));
  auto result = read();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "stream did not contain valid UTF-8");
  EXPECT_EQ(values, std::vector<Json>{Json({{"ok", 1}})});
}

TEST_F(StreamTest, ErrorAnswersCarryTheirStatus) {
  fake.on_get(kPath, Reply::error(429, "Too Many Requests"));
  auto result = read();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "429: Too Many Requests");
  EXPECT_EQ(result.error().status, 429);
  EXPECT_TRUE(values.empty());
}

TEST_F(StreamTest, ADroppedConnectionIsAReadFailure) {
  fake.on_get(kPath, Reply::stream({"{\"n\":1}\n{\"partial\":"}).then_drop());
  auto result = read();
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().text.starts_with("error reading the answer from url ("))
      << result.error().text;
  // Only the complete line counts; the half line cut off by the drop yields no value.
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(StreamTest, SilenceLongerThanTheLimitEndsIt) {
  backend.set_stream_idle_limit(1s);
  // Pauses shorter than the limit do not end the stream; the long one does.
  fake.on_get(
      kPath,
      Reply::stream({"{\"n\":1}\n", "{\"n\":2}\n"}).with_chunk_delay(300ms).then_silence(60s));
  auto result = read();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "error reading the answer from url (" + fake.url() + kPath +
                                     "): operation timed out: no data received for 1 s");
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(StreamTest, ALineLongerThanTheLimitEndsIt) {
  HttpClientOptions options;
  options.body_limit = 1024;
  AccountTokens tokens = testing::sample_tokens();
  tokens.bearer_token = "app-token";
  HttpBackend limited(fake.bases(), std::move(tokens), HttpClient::create(options).value());
  const auto read_limited = [&] {
    // The calls below share `values`, so each starts from an empty list.
    values.clear();
    return limited.stream(kPath, {}, [&](const Json& value) {
      values.push_back(value);
      return true;
    });
  };
  // Lines of the limit arrive, their line ends not counted; one byte more does not.
  const std::string exact = "\"" + std::string(1022, 'x') + "\"";
  const std::string blanks(64 << 10, ' ');
  // Each `read_limited` call takes the next of these four answers. `exact` is 1022 letters plus
  // two quotes, 1024 bytes. The blank after it in the second answer makes 1025, so the limit
  // applies before trimming, while a closing `\r` is not counted even without a line feed.
  fake.on_get(kPath,
              {Reply::stream({"{\"n\":1}\n", exact.substr(0, 500),
                              exact.substr(500) + "\r\n" + exact.substr(0, 1000),
                              exact.substr(1000) + "\r"}),
               Reply::stream({"{\"n\":1}\n" + exact + " "}),
               Reply::stream({"{\"n\":1}\n"}).then_repeat(blanks), Reply::endless(blanks, 503)});
  auto result = read_limited();
  ASSERT_TRUE(result.has_value()) << result.error().text;
  const Json xs(std::string(1022, 'x'));
  EXPECT_EQ(values, (std::vector<Json>{Json({{"n", 1}}), xs, xs}));

  // A last line one byte too long, and a line that never ends: the values
  // before them were handed on.
  for (const char* line : {"one byte too long", "without end"}) {
    SCOPED_TRACE(line);
    result = read_limited();
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().text, "stream line longer than the limit of 1 KiB");
    EXPECT_EQ(values, std::vector<Json>{Json({{"n", 1}})});
  }

  // An error answer that never ends is reported by its status.
  result = read_limited();
  ASSERT_FALSE(result.has_value());
  // The body is nothing but blanks, so this text cannot have come from it.
  EXPECT_EQ(result.error().text, "503: Service Unavailable");
  EXPECT_EQ(result.error().status, 503);
}

// Without a bearer token the backend has to request one first; when that fails, its error becomes
// the result of the stream call.
TEST_F(StreamTest, TokenFailureSendsNoStreamRequest) {
  HttpBackend no_token = backend_for(fake);
  fake.on_post("/oauth2/token", Reply::error(403, "Forbidden app"));
  auto result = no_token.stream(kPath, {}, [](const Json&) { return true; });
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "403: Forbidden app");
  EXPECT_EQ(fake.count("GET", kPath), 0u);
}

}  // namespace
}  // namespace vell
