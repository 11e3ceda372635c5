/*
 * Checks the string rules for user and list names against tables of typed and expected text. The
 * functions are called directly, with no fixture or service behind them.
 */
#include "records/names.h"

#include <gtest/gtest.h>

namespace vell {
namespace {

TEST(StripAt, RemovesOnlyLeadingAts) {
  const std::pair<std::string, std::string> cases[] = {
      {"@alice", "alice"}, {"@@alice", "alice"}, {"alice", "alice"},
      {"a@b@", "a@b@"},    {"@@@", ""},          {"", ""},
      {" @a", " @a"},      {"@ a ", " a "},
  };
  for (const auto& [typed, bare] : cases) EXPECT_EQ(strip_at(typed), bare) << typed;
}

using Texts = std::vector<std::string>;

TEST(StripAtUnlessId, StripLeadingAtsUnlessTheArgumentsAreIds) {
  const Texts typed = {"@cats", "@@dogs", "a@b", "", "12"};
  EXPECT_EQ(strip_at_unless_ids(typed, false), (Texts{"cats", "dogs", "a@b", "", "12"}));
  EXPECT_EQ(strip_at_unless_ids(typed, true), typed);
  // With ids expected, even a leading "@" is left for the caller to deal with.
  EXPECT_EQ(strip_at_unless_id("@12", true), "@12");
  EXPECT_EQ(strip_at_unless_id("@12", false), "12");
}

TEST(AtNames, PrefixEachValueAsItIs) {
  EXPECT_EQ(at_names({"cats", "@dogs", ""}), (Texts{"@cats", "@@dogs", "@"}));
  EXPECT_TRUE(at_names({}).empty());
}

TEST(ListSlug, LowercasesAndJoinsRunsOfSeparators) {
  // Bytes outside the kept set form one run and become one "-": in the "caf" case the two bytes of
  // the accented letter and the space after it give a single dash. Runs at either end vanish, so
  // "!!!" leaves nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"My List!", "my-list"},
      {"two  - -words", "two-words"},
      {"--Edge--", "edge"},
      {"snake_case 42", "snake_case-42"},
      {"caf\xC3\xA9 au lait", "caf-au-lait"},
      {"na\xC3\xAFve", "na-ve"},  // an accented letter splits the word
      {"!!!", ""},
      {"", ""},
  };
  for (const auto& [name, slug] : cases) EXPECT_EQ(list_slug(name), slug) << name;
}

TEST(SplitOwnerList, SplitsAtTheFirstSlash) {
  using Pair = std::pair<std::string, std::string>;
  // A typed owner loses its "@" signs; later slashes stay in the list name.
  EXPECT_EQ(split_owner_list("@@bob/friends", "alice"), (Pair{"bob", "friends"}));
  EXPECT_EQ(split_owner_list("bob/a/b", "alice"), (Pair{"bob", "a/b"}));
  // The slash decides: an empty list name does not bring in the default owner.
  EXPECT_EQ(split_owner_list("bob/", "alice"), (Pair{"bob", ""}));
  EXPECT_EQ(split_owner_list("friends", "@alice"), (Pair{"@alice", "friends"}))
      << "the default owner is used as given";
}

}  // namespace
}  // namespace vell
