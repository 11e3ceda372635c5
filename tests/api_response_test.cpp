/*
 * Pins how an HTTP answer turns into either a usable value or the error text a user sees. The
 * status and charset decide first whether a body is returned as UTF-8 text; parsing then yields
 * JSON or an error naming the request path. The remaining tests cover the wording of failures: the
 * order in which JSON fields are tried, the standard reason phrases used when the body has nothing
 * usable, and the texts of failed form posts.
 */
#include "api/api_response.h"

#include <gtest/gtest.h>

#include "api/form_post.h"
#include "api/status_reason.h"

namespace vell {
namespace {

TEST(ApiErrorMessage, EachRuleInTurn) {
  struct Case {
    std::uint16_t status;
    std::string body;
    std::string expected;
  };
  // In the first row the elements without a string message are skipped, so a and b remain. An
  // empty message still counts, which gives `401: ` with nothing after it. A title wins over
  // `error` when a string detail goes with it; alone, it is used after `error`.
  const Case cases[] = {
      // "errors": the string messages of object elements, in order.
      {404, R"({"errors":[{"message":"a"},{"code":1},"x",{"message":7},{"message":"b"}]})",
       "404: a, b"},
      {401, R"({"errors":[{"message":""}]})", "401: "},
      // No usable message falls through to the next rules.
      {400, R"({"errors":[]})", "400: Bad Request"},
      {400, R"({"errors":"oops","error":"invalid_request"})", "400: invalid_request"},
      {403, R"({"title":"Forbidden","detail":"Not allowed","error":"e"})",
       "403: Forbidden: Not allowed"},
      {403, R"({"title":"Forbidden","error":"denied"})", "403: denied"},
      {403, R"({"title":"Forbidden","detail":5})", "403: Forbidden"},
      {429, R"({"error":"Too many"})", "429: Too many"},
      // Not a JSON object: the reason phrase, else "Unknown error".
      {500, "<html>oops</html>", "500: Internal Server Error"},
      {503, R"(["errors"])", "503: Service Unavailable"},
      {418, "", "418: Unknown error"},
      {599, R"("text")", "599: Unknown error"},
  };
  for (const auto& c : cases) EXPECT_EQ(api_error_message(c.status, c.body), c.expected) << c.body;
}

TEST(ErrorsWithoutData, OnlyAnAnswerThatReportsAFailure) {
  // Each element gives its message, else its detail, else its title; one with none of these is
  // skipped, and `Unknown error` stands in when nothing is left. An answer that also carries data
  // is a partial success, hence no failure.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"errors":[{"message":"a","detail":"x"},{"detail":"b"},{"title":"c"},{"code":1}]})",
       "a, b, c"},
      {R"({"errors":[{"code":1}]})", "Unknown error"},
      {R"({"errors":"oops"})", "Unknown error"},
      {R"({"errors":[{"message":"partial"}],"data":{"id":"1"}})", std::nullopt},
      {R"({"data":null})", std::nullopt},
      {R"(["errors"])", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& [body, expected] : cases) {
    const std::optional<ApiError> failure = errors_without_data(Json::parse(body));
    // Stops on a mismatch, so `*expected` below is read only when it holds a value.
    ASSERT_EQ(failure.has_value(), expected.has_value()) << body;
    if (failure) {
      EXPECT_EQ(failure->display(), *expected) << body;
    }
  }
}

TEST(ReasonPhrase, RegistryCodesOnly) {
  EXPECT_EQ(reason_phrase(100), "Continue");
  EXPECT_EQ(reason_phrase(429), "Too Many Requests");
  EXPECT_EQ(reason_phrase(511), "Network Authentication Required");
  // 418 has no phrase although clients often know one; 99 and 512 lie just outside the lowest and
  // highest codes checked above.
  EXPECT_EQ(reason_phrase(418), std::nullopt);
  EXPECT_EQ(reason_phrase(512), std::nullopt);
  EXPECT_EQ(reason_phrase(99), std::nullopt);
}

TEST(ParseBody, NeverFails) {
  EXPECT_EQ(parse_body(""), Json(nullptr));
  // The no-break space is not JSON whitespace, so a plain JSON parser would reject this text; here
  // it counts as blank and gives null.
  EXPECT_EQ(parse_body(" \r\n\t\u00a0"), Json(nullptr));
  EXPECT_EQ(parse_body(" {\"a\": [1, 2]}\n"), Json::parse(R"({"a":[1,2]})"));
  // A text that is not JSON is no value at all, never a JSON string that a
  // reader would take for an answer without records.
  EXPECT_TRUE(parse_body("hello").is_discarded());
  EXPECT_TRUE(parse_body("[1] tail").is_discarded());
  EXPECT_EQ(parse_body("\"quoted\""), Json("quoted"));

  // Values nested deeper than any answer would exhaust the stack of every
  // copy: past the bound the answer is not JSON.
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + "{\"a\": 1}" + std::string(depth, ']');
  };
  // The innermost object is a level too: 511 arrays make 512 levels and pass, 512 arrays make 513
  // and are refused.
  EXPECT_TRUE(parse_body(nested(511)).is_array());
  EXPECT_TRUE(parse_body(nested(512)).is_discarded());
  EXPECT_TRUE(parse_body(nested(200'000)).is_discarded());
}

TEST(ParseAnswer, ATextThatIsNotJsonIsAnErrorNamingItsType) {
  struct Case {
    AnswerText answer;
    std::string error;  // empty: the answer is read
  };
  // The explicit length 12 keeps the NUL and the tail (7 + 1 + 4 bytes); without it the string
  // would end at the NUL and be valid JSON. Blank bodies are accepted whatever their content type.
  const Case cases[] = {
      {{"<html><body>Sign in to the network</body></html>", "text/html; charset=utf-8"},
       "the answer of /2/users/me is not JSON (content type text/html; charset=utf-8)"},
      {{"Service busy", ""}, "the answer of /2/users/me is not JSON (no content type)"},
      {{std::string("{\"a\":1}\0junk", 12), "application/json"},
       "the answer of /2/users/me is not JSON (content type application/json)"},
      // Well-formed, but past the reader's limit: said so, whatever the type.
      {{std::string(513, '[') + std::string(513, ']'), "application/json"},
       "the answer of /2/users/me is nested deeper than the limit of 512 levels"},
      {{std::string(512, '[') + std::string(512, ']'), "application/json"}, ""},
      {{"", "text/html"}, ""},
      {{" \n", "text/plain"}, ""},
      {{"{\"a\":1} \n", "text/plain"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.text);
    auto value = parse_answer(c.answer, "/2/users/me");
    if (c.error.empty()) {
      EXPECT_TRUE(value.has_value());
      continue;
    }
    ASSERT_FALSE(value.has_value());
    EXPECT_EQ(value.error().kind, ApiError::Kind::Message);
    EXPECT_EQ(value.error().text, c.error);
  }
}

TEST(ReadResponse, StatusAndCharset) {
  EXPECT_EQ(read_response({204, "", ""}).value(), "");
  // ISO-8859-1 bytes are decoded; undecodable UTF-8 becomes U+FFFD.
  EXPECT_EQ(read_response({200, "text/plain; charset=\"ISO-8859-1\"", "caf\xE9"}).value(),
            "caf\u00e9");
  // The literal is split because `b` is a hex digit and would otherwise be read as part of the
  // `\xFF` escape.
  EXPECT_EQ(read_response({200, "application/json",
                           "a\xFF"
                           "b"})
                .value(),
            "a\uFFFD"
            "b");
  // An unknown charset name is no error: the bytes are read as UTF-8, where C3 A9 is é.
  EXPECT_EQ(read_response({200, "text/plain; charset=no-such-charset", "ok\xC3\xA9"}).value(),
            "ok\u00e9");
  auto refused = read_response({429, "application/json", R"({"errors":[{"message":"Rate"}]})"});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, ApiError::Kind::Message);
  EXPECT_EQ(refused.error().text, "429: Rate");
  // The status is also kept as a number, so callers need not parse it out of the text.
  EXPECT_EQ(refused.error().status, 429);
  // A redirect is no success either, even with an empty body.
  EXPECT_FALSE(read_response({302, "", ""}).has_value());
}

TEST(FormPostError, Texts) {
  // The phrase comes from the status alone; 599 has none and gets the placeholder. The other two
  // kinds carry their detail in the text and leave the status at 0.
  EXPECT_EQ((FormPostError{FormPostError::Kind::HttpStatus, 401, {}}).display(),
            "HTTP status error code: 401 Unauthorized");
  EXPECT_EQ((FormPostError{FormPostError::Kind::HttpStatus, 599, {}}).display(),
            "HTTP status error code: 599 <unknown status code>");
  EXPECT_EQ((FormPostError{FormPostError::Kind::ReadFailed, 0, "broken"}).display(),
            "IO error: broken");
  EXPECT_EQ((FormPostError{FormPostError::Kind::RequestFailed, 0, "refused"}).display(),
            "HTTP request error: refused");
}

}  // namespace
}  // namespace vell
