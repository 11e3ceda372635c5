/*
 * Feeds errors of several kinds to report_error and compares the exact bytes written and the value
 * returned. The output is the program name, a colon and a space, the message on one line and, when
 * the statuses carried by the error include a 429, a hint line. A 403 beside the 429 changes the
 * hint's wording, while a 403 alone adds none. Tables pair an error with its expected text, and
 * each row gets a fresh stream. The last tests cover failing writes and the choice of program
 * name.
 */
#include "runner/error_report.h"

#include <gtest/gtest.h>

namespace vell {
namespace {

// `last`, a failure that stands for the refusals of `others` too (a retry,
// a fallback).
ApiError after(ApiError last, const std::vector<ApiError>& others) {
  // The printed text stays that of `last`; the others add their statuses. A 403 that takes in two
  // 429s prints its own "Forbidden", then the hint for both.
  for (const ApiError& other : others) last.take_statuses(other);
  return last;
}

struct ReportCase {
  CliError error;
  std::string expected;  // what standard error receives, after "prog: "
};

TEST(ReportError, LinesAndHints) {
  const std::string hint =
      "Hint: X API rate limit reached. Wait for the limit window to reset and retry.\n";
  const std::string both =
      "Hint: X API access appears limited by both permissions and rate limits. Confirm endpoint "
      "access for this account/app and retry after the rate-limit window resets.\n";
  // A text given to ApiError::message is printed without a leading three-digit status, colon and
  // space: "500: Internal" gives "Internal". "12: short" and "4290: odd" have the wrong number of
  // digits and "429:" lacks the space, so they print whole.
  const std::vector<ReportCase> cases{
      {ApiError::refused(429, "Too Many Requests"), "Too Many Requests\n" + hint},
      {ApiError::refused(429, ""), "\n" + hint},
      // The statuses of the refusals before the last count too.
      {after(ApiError::refused(403, "Forbidden"),
             {ApiError::refused(429, "a"), ApiError::refused(429, "b")}),
       "Forbidden\n" + both},
      {after(ApiError::refused(429, "Too Many"), {ApiError::refused(403, "Forbidden")}),
       "Too Many\n" + both},
      {after(ApiError::refused(503, "busy"), {ApiError::refused(429, "a")}), "busy\n" + hint},
      {after(ApiError::message("connection reset"), {ApiError::refused(429, "a")}),
       "connection reset\n" + hint},
      {ApiError::refused(403, "Forbidden"), "Forbidden\n"},
      {after(ApiError::refused(404, "Not Found"), {ApiError::refused(403, "Forbidden")}),
       "Not Found\n"},
      // Digits in a text select no hint: the service's words, or what was
      // typed and echoed, with a status that is not 429.
      {ApiError::message("403: Forbidden after 429: Too Many"), "Forbidden after 429: Too Many\n"},
      {ApiError::message("429:"), "429:\n"},
      {ApiError::message("429: "), "\n"},
      {ApiError::message("Could not find user with username: [429:]."),
       "Could not find user with username: [429:].\n"},
      {ApiError::refused(404, "Could not find user with username: [403:429:]."),
       "Could not find user with username: [403:429:].\n"},
      {ApiError::refused(400, "429: The `id` query parameter value [429:] is not valid"),
       "429: The `id` query parameter value [429:] is not valid\n"},
      {ApiError::message("4290: odd"), "4290: odd\n"},
      {ApiError::message("500: Internal"), "Internal\n"},
      {ApiError::message("connection refused"), "connection refused\n"},
      {ApiError::message("12: short"), "12: short\n"},
      {ApiError::no_active_credentials(), "No active credentials found in profile\n"},
      {ApiError::json_parse("429: inside"), "JSON parse error: 429: inside\n"},
      {RcError::consumer_key_missing("alice", "k1"),
       "Consumer key k1 is missing for profile alice\n"},
      {RcError::io("123: not a status"), "I/O error: 123: not a status\n"},
      {IoError{"429: x"}, "I/O error: 429: x\n"},
      {MissingArgument{"set active", 1},
       "Missing required argument for command set active: expected at least 1 arguments\n"},
      // The user's own words: shown whole, never a hint, whatever they hold.
      {InputError{"User id must be a number: '429:'"}, "User id must be a number: '429:'\n"},
      {InputError{"User id must be a number: '403:429:'"},
       "User id must be a number: '403:429:'\n"},
      {InputError{"429: typed"}, "429: typed\n"},
  };
  for (const ReportCase& c : cases) {
    // The rows share one loop body, so the trace tells which one failed; PrintToString quotes the
    // text and shows control characters as escapes.
    SCOPED_TRACE(::testing::PrintToString(c.expected));
    StringOutputStream err;
    EXPECT_EQ(report_error(c.error, "prog", err), 1);
    EXPECT_EQ(err.text(), "prog: " + c.expected);
  }
}

// Line feed, carriage return and escape come out as visible sequences, but the tab in the YAML row
// passes unchanged. The bytes C2 9B are one character, U+009B, printed as \x9b. The literal is
// split before "31m" because the hex escape would otherwise take in the digits 3 and 1.
TEST(ReportError, OutsideTextStaysOneEscapedLine) {
  // A refusal whose text would write the clipboard, clear the screen, start
  // a C1 sequence and forge a second error line.
  const std::vector<ReportCase> cases{
      {ApiError::message("403: \x1b]52;c;cm0gLXJmIH4=\x07\x1b[2J\xC2\x9B"
                         "31mdenied\r\nvell: Your account is suspended"),
       "\\x1b]52;c;cm0gLXJmIH4=\\x07\\x1b[2J\\x9b31mdenied\\r\\nvell: Your account is suspended\n"},
      {ApiError::refused(429, "slow\ndown\x1b[0m"),
       "slow\\ndown\\x1b[0m\n"
       "Hint: X API rate limit reached. Wait for the limit window to reset and retry.\n"},
      {RcError::yaml("bad\tkey\x1b[1m at line 2\n  key: [\r"),
       "YAML parse error: bad\tkey\\x1b[1m at line 2\\n  key: [\\r\n"},
      {RcError::username_not_found("\x1b[8mbob\n"), "Username \\x1b[8mbob\\n is not found.\n"},
      {InputError{"User id must be a number: '\x1b[2J1\n2'"},
       "User id must be a number: '\\x1b[2J1\\n2'\n"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.expected));
    StringOutputStream err;
    EXPECT_EQ(report_error(c.error, "prog", err), 1);
    EXPECT_EQ(err.text(), "prog: " + c.expected);
  }
  // The program name is outside text too.
  StringOutputStream err;
  report_error(IoError{"x"}, "./ve\x1bll\n", err);
  EXPECT_EQ(err.text(), "./ve\\x1bll\\n: I/O error: x\n");
}

TEST(ReportError, StatusStaysOneWhenWritesFail) {
  StringOutputStream err;
  // A 429 has a hint to write after the message; the returned status must not depend on either
  // getting out.
  err.fail_after(0);
  EXPECT_EQ(report_error(ApiError::refused(429, "x"), "vell", err), 1);
}

TEST(ReportError, ProgramName) {
  // The path is kept whole, not cut to its last part.
  EXPECT_EQ(error_program_name({"/usr/local/bin/vell", "x"}), "/usr/local/bin/vell");
  EXPECT_EQ(error_program_name({"vell"}), "vell");
  EXPECT_EQ(error_program_name({}), "vell");
  // The byte FF cannot occur in UTF-8; such a name gives way to the default instead of being
  // escaped.
  EXPECT_EQ(error_program_name({"bad\xff"}), "vell");
  EXPECT_EQ(error_program_name({""}), "vell");
}

}  // namespace
}  // namespace vell
