#include "runner/error_report.h"

#include <gtest/gtest.h>

namespace vell {
namespace {

struct ReportCase {
  CliError error;
  std::string expected;  // what standard error receives, after "prog: "
};

TEST(ReportError, LinesAndHints) {
  const std::string hint = std::string(kRateLimitHint) + "\n";
  const std::string both = std::string(kPermissionAndRateLimitHint) + "\n";
  const std::vector<ReportCase> cases{
      {ApiError::message("429: Too Many Requests"), "Too Many Requests\n" + hint},
      {ApiError::message("403: Forbidden after 429: Too Many"),
       "Forbidden after 429: Too Many\n" + both},
      {ApiError::message("429:"), "429:\n" + hint},
      {ApiError::message("429: "), "\n" + hint},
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
  };
  for (const ReportCase& c : cases) {
    StringOutputStream err;
    EXPECT_EQ(report_error(c.error, "prog", err), 1);
    EXPECT_EQ(err.text(), "prog: " + c.expected);
  }
}

TEST(ReportError, StatusStaysOneWhenWritesFail) {
  StringOutputStream err;
  err.fail_after(0);
  EXPECT_EQ(report_error(ApiError::message("429: x"), "vell", err), 1);
}

TEST(ReportError, ProgramName) {
  EXPECT_EQ(error_program_name({"/usr/local/bin/vell", "x"}), "/usr/local/bin/vell");
  EXPECT_EQ(error_program_name({"vell"}), "vell");
  EXPECT_EQ(error_program_name({}), "vell");
  EXPECT_EQ(error_program_name({"bad\xff"}), "vell");
  EXPECT_EQ(error_program_name({""}), "vell");
}

}  // namespace
}  // namespace vell
