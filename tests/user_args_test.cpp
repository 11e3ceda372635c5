/*
 * Checks that typed names lose their leading @ signs, that ids stay as typed, and that at_names
 * puts one @ before each value.
 */
#include "commands/user_args.h"

#include <gtest/gtest.h>

#include "cli/option_names.h"

namespace vell {
namespace {

using Texts = std::vector<std::string>;

TEST(UserArgs, StripLeadingAtsUnlessTheArgumentsAreIds) {
  const Texts typed = {"@cats", "@@dogs", "a@b", "", "12"};
  EXPECT_EQ(user_args(typed, false), (Texts{"cats", "dogs", "a@b", "", "12"}));
  EXPECT_EQ(user_args(typed, true), typed);
  EXPECT_EQ(strip_at_each(typed), user_args(typed, false));
  EXPECT_EQ(user_arg("@12", true), "@12");
  EXPECT_EQ(user_arg("@12", false), "12");

  // Options without an id flag must count as names, not as an error.
  ParsedOptions with_id;
  with_id.set_flag("id", true);
  EXPECT_EQ(user_arg_by_option(with_id, "@7"), "@7");
  EXPECT_EQ(user_arg_by_option(ParsedOptions{}, "@7"), "7") << "a command without `id`";
}

TEST(AtNames, PrefixEachValueAsItIs) {
  // Nothing is stripped first, so @dogs gains a second sign.
  EXPECT_EQ(at_names({"cats", "@dogs", ""}), (Texts{"@cats", "@@dogs", "@"}));
  EXPECT_TRUE(at_names({}).empty());
}

}  // namespace
}  // namespace vell
