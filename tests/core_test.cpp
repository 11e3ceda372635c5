#include <gtest/gtest.h>

#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"

namespace vell {
namespace {

TEST(CliErrorText, EachVariantHasItsText) {
  EXPECT_EQ(cli_error_text(RcError::consumer_key_missing("alice", "k1")),
            "Consumer key k1 is missing for profile alice");
  EXPECT_EQ(cli_error_text(RcError::username_ambiguous("al", "Alice, alice")),
            "Username al is ambiguous, matching Alice, alice");
  EXPECT_EQ(cli_error_text(ApiError::no_active_credentials()),
            "No active credentials found in profile");
  EXPECT_EQ(cli_error_text(ApiError::json_parse("bad")), "JSON parse error: bad");
  EXPECT_EQ(cli_error_text(IoError::from_errno(2)),
            "I/O error: No such file or directory (os error 2)");
  EXPECT_EQ(cli_error_text(MissingArgument{"set active", 1}),
            "Missing required argument for command set active: expected at least 1 arguments");
}

TEST(StringStreams, LinesAndFailures) {
  StringInputStream in("one\r\ntwo\nlast");
  EXPECT_EQ(*in.read_line().value(), "one\r");
  EXPECT_EQ(*in.read_line().value(), "two");
  EXPECT_EQ(*in.read_line().value(), "last");
  EXPECT_FALSE(in.read_line().value().has_value());

  StringOutputStream out;
  out.fail_after(1);
  EXPECT_TRUE(out.write("a").has_value());
  EXPECT_FALSE(out.write("b").has_value());
  EXPECT_EQ(out.text(), "a");
}

}  // namespace
}  // namespace vell
