// The pieces of the authorization flow that have rules of their own: reading
// the token answers, the prompts, and the answers given by the environment.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/pin_flow.h"
#include "commands/prompts.h"
#include "support/env_guard.h"

namespace vell {
namespace {

TEST(FormData, DecodesAsBrowsersDo) {
  using Fields = std::map<std::string, std::string>;
  struct Case {
    std::string body;
    Fields fields;
  };
  // Pluses become spaces before the percent escapes are decoded, so a%2Bb+c gives "a+b c": the
  // other order would turn the escaped plus into a space too. Empty pieces between ampersands add
  // no field, but "=x" does, under the empty name.
  const std::vector<Case> cases = {
      {"oauth_token=a%2Bb+c&oauth_token_secret=s",
       {{"oauth_token", "a+b c"}, {"oauth_token_secret", "s"}}},
      {"&&a=1&&b&=x&", {{"a", "1"}, {"b", ""}, {"", "x"}}},
      {"a=1=2&a=3", {{"a", "3"}}},                          // first '=' splits, last value wins
      {"a=%zz%4&b=%41%6a", {{"a", "%zz%4"}, {"b", "Aj"}}},  // bad escapes stay
      {"n%61me=%C3%A9%FF", {{"name", "\xC3\xA9\xEF\xBF\xBD"}}},  // ill-formed UTF-8 becomes U+FFFD
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_form_data(c.body), c.fields) << c.body;
  }
}

TEST(AuthorizationPage, EncodesEveryByteOutsideTheUnreservedSet) {
  // A space must come out as %20 here, not as the plus sign of form bodies. The two UTF-8 bytes of
  // the last character are escaped one by one, with upper-case hex digits.
  EXPECT_EQ(authorization_page("https://api", "aZ09-._~ +/%\xC3\xA9"),
            "https://api/oauth/authorize?oauth_token=aZ09-._~%20%2B%2F%25%C3%A9");
}

TEST(PromptLine, WritesThePromptAndReturnsTheLineWithoutItsEnding) {
  struct Case {
    std::string input;
    std::string answer;
  };
  // Only the line ending goes, and blanks around the answer stay. Every carriage return directly
  // before the line feed belongs to the ending, so "x\r\r\n" gives "x". A last line with no line
  // feed is still a full answer.
  const std::vector<Case> cases = {
      {"key \r\n", "key "},
      {"\t a b\t\n", "\t a b\t"},
      {"x\r\r\n", "x"},
      {"last", "last"},
      {"", ""},
      {"\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.input));
    StringOutputStream out;
    StringInputStream in(c.input);
    auto line = prompt_line(out, in, "Enter your API key:");
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, c.answer);
    // The prompt is passed without a trailing blank, and prompt_line adds one.
    EXPECT_EQ(out.text(), "Enter your API key: ");
  }

  // Further reads after the end of input give empty answers too.
  StringOutputStream out;
  StringInputStream in("one\n");
  EXPECT_EQ(*prompt_secret_line(out, in, "A:"), "one");
  // The end of input is a value and not an error, so a caller cannot tell it from an empty line.
  EXPECT_EQ(*prompt_secret_line(out, in, "B:"), "");
  EXPECT_EQ(out.text(), "A: B: ");
}

TEST(PromptLine, FailuresAreIoErrors) {
  StringOutputStream out;
  // \xC3 opens a two-byte sequence that "(" cannot continue, so the line is ill-formed.
  StringInputStream bad("\xC3(\n");
  auto invalid = prompt_line(out, bad, "PIN:");
  ASSERT_FALSE(invalid);
  EXPECT_EQ(cli_error_text(invalid.error()), "I/O error: stream did not contain valid UTF-8");

  StringOutputStream closed;
  closed.fail_after(0);
  StringInputStream in("never read\n");
  auto unwritten = prompt_line(closed, in, "PIN:");
  ASSERT_FALSE(unwritten);
  EXPECT_TRUE(std::holds_alternative<IoError>(unwritten.error()));
  // The line is still there to be read: a prompt that cannot be written fails before any input is
  // consumed.
  EXPECT_EQ(*in.read_line(), "never read");
}

TEST(EnvironmentAnswers, BlankAndUnreadableValuesCountAsAbsent) {
  testing::EnvGuard env;
  // The byte FF occurs nowhere in UTF-8, so the variable is set but cannot be read as text.
  env.set("VELL_TEST_ANSWER", "\xFF");
  EXPECT_EQ(environment_text("VELL_TEST_ANSWER"), std::nullopt);
  env.set("VELL_TEST_ANSWER", " k ");
  EXPECT_EQ(environment_text("VELL_TEST_ANSWER"), " k ");
  env.set("VELL_TEST_ANSWER", std::nullopt);
  EXPECT_EQ(environment_text("VELL_TEST_ANSWER"), std::nullopt);

  EXPECT_EQ(env_non_blank(std::nullopt), std::nullopt);
  // Blank means Unicode white space, not only ASCII: the last two entries hold U+3000, U+0085 and
  // U+2028.
  for (const char* blank : {"", " ", "\t\r\n", "\xE3\x80\x80", "\xC2\x85 \xE2\x80\xA8"}) {
    EXPECT_EQ(env_non_blank(blank), std::nullopt) << blank;
  }
  EXPECT_EQ(env_non_blank(" k\t"), " k\t");  // kept unchanged, not trimmed
}

}  // namespace
}  // namespace vell
