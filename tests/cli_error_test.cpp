// The text each kind of error shows to the user.
#include "commands/cli_error.h"

#include <gtest/gtest.h>

namespace vell {
namespace {

TEST(CliErrorText, EachVariantHasItsText) {
  EXPECT_EQ(cli_error_text(RcError::consumer_key_missing("alice", "k1")),
            "Consumer key k1 is missing for profile alice");
  // The matching names arrive already joined in one string and are shown as given.
  EXPECT_EQ(cli_error_text(RcError::username_ambiguous("al", "Alice, alice")),
            "Username al is ambiguous, matching Alice, alice");
  EXPECT_EQ(cli_error_text(ApiError::no_active_credentials()),
            "No active credentials found in profile");
  EXPECT_EQ(cli_error_text(ApiError::json_parse("bad")), "JSON parse error: bad");
  // On Linux, error 2 is ENOENT; the system's description comes first, then the number.
  EXPECT_EQ(cli_error_text(IoError::from_errno(2)),
            "I/O error: No such file or directory (os error 2)");
  // The number is the least count accepted, and the wording stays plural even for 1.
  EXPECT_EQ(cli_error_text(MissingArgument{"set active", 1}),
            "Missing required argument for command set active: expected at least 1 arguments");
  // Input errors are shown bare, with no prefix naming their kind.
  EXPECT_EQ(cli_error_text(InputError{"Screen name must not be empty"}),
            "Screen name must not be empty");
}

}  // namespace
}  // namespace vell
