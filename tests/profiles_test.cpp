/*
 * Exercises, on settings records built in memory, how a typed name is matched to a stored profile
 * and how accounts and the active pair change. Setting the active profile and removing credentials
 * both accept abbreviated names, while adding credentials takes the name exactly as given. Most
 * tests build an RcData, apply one operation, then compare the returned value or error text and
 * the record that results. Where nothing may change, dump_rc turns the whole record into text
 * before and after, so a stray edit to any dumped field shows up.
 */
#include "settings/profiles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "support/rc_dump.h"

namespace vell {
namespace {

using testing::dump_rc;

// Gives each name one account under key "k", with the user name equal to the profile name. A
// repeated name would just overwrite its own entry.
RcData with_profiles(std::initializer_list<const char*> names) {
  RcData data;
  for (const char* name : names)
    data.profiles[name]["k"] = Credentials{name, "k", "", "", "", std::nullopt};
  return data;
}

// The stored profile name that `typed` designates, as `set active` finds it.
std::string resolved(RcData data, const std::string& typed) {
  // `data` is this function's own copy, so the new active pair never reaches the caller. The call
  // returns a user name, which may differ from the profile name, hence the look at the stored pair
  // below.
  auto name = set_active_profile(data, typed, std::nullopt);
  return name ? data.configuration.default_profile->first : name.error().message();
}

TEST(ResolveAbbreviation, ExactThenCaseThenUniquePrefix) {
  struct Case {
    std::initializer_list<const char*> profiles;
    std::string typed;
    std::string expected;
  };
  // Matching goes from exact name to case-folded whole name to case-folded prefix, and only the
  // prefix step can be ambiguous. Empty input is a prefix of every name, so it selects a sole
  // profile, is ambiguous among three and finds nothing among none. Folding covers ASCII letters
  // only: "ÉmILE" finds "Émile" because the É is identical, but "ÉMILE" does not find "émile".
  const Case cases[] = {
      {{"Alice", "alice", "bob"}, "Alice", "Alice"},
      {{"Alice", "alice", "bob"}, "alice", "alice"},  // an exact name wins over the case-folded one
      {{"Alice", "alice", "bob"}, "ALICE", "Alice"},  // else the first in byte order
      {{"Alice", "alice", "bob"}, "B", "bob"},
      {{"Alice", "alice", "bob"}, "al", "Username al is ambiguous, matching Alice, alice"},
      {{"Alice", "alice", "bob"}, "", "Username  is ambiguous, matching Alice, alice, bob"},
      {{"Alice", "alice", "bob"}, "carol", "Username carol is not found."},
      {{"Alice", "alice", "bob"}, "@bob", "Username @bob is not found."},
      {{"Alice", "alice", "bob"}, " bob", "Username  bob is not found."},
      {{"@bob"}, "@B", "@bob"},
      {{"ann", "anna"}, "ann", "ann"},
      {{"ann", "anna"}, "AN", "Username AN is ambiguous, matching ann, anna"},
      {{"ann", "anna"}, "annA", "anna"},
      {{"émile"}, "ÉMILE", "Username ÉMILE is not found."},
      {{"Émile"}, "ÉmILE", "Émile"},
      {{"solo"}, "", "solo"},
      {{}, "", "Username  is not found."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolved(with_profiles(c.profiles), c.typed), c.expected)
        << "typed [" << c.typed << "]";
  }
}

TEST(SetActiveProfile, StoresTheProfileNameAndReturnsTheUserName) {
  RcData data;
  // User names differ from the profile name and from each other, so the results show which account
  // was chosen and which of the two names was returned.
  data.profiles["alice"]["B"] = Credentials{"Alice_X", "B", "", "", "", std::nullopt};
  data.profiles["alice"]["a"] = Credentials{"Alice_Y", "a", "", "", "", std::nullopt};
  data.profiles["bob"]["k"] = Credentials{"", "k", "", "", "", std::nullopt};

  // No key given: the last key in byte order ("B" < "a").
  EXPECT_EQ(set_active_profile(data, "ALI", std::nullopt).value(), "Alice_Y");
  EXPECT_EQ(data.configuration.default_profile, (ProfileKey{"alice", "a"}));
  // The pair stored is the one that a remote command's exact look-up finds.
  ASSERT_TRUE(find_active_account(data).has_value());
  EXPECT_TRUE(find_active_account(data)->exact);
  EXPECT_EQ(find_active_account(data)->credentials->username, "Alice_Y");

  // An explicit key overrides the default choice, which would have been "a" again.
  EXPECT_EQ(set_active_profile(data, "alice", std::string("B")).value(), "Alice_X");
  EXPECT_EQ(data.configuration.default_profile, (ProfileKey{"alice", "B"}));

  // An empty stored user name: the profile name stands in.
  EXPECT_EQ(set_active_profile(data, "b", std::nullopt).value(), "bob");
  EXPECT_EQ(data.configuration.default_profile, (ProfileKey{"bob", "k"}));
}

TEST(SetActiveProfile, FailuresChangeNothing) {
  RcData data = with_profiles({"alice", "bob"});
  // Indexing alone creates the profile, with no keys in it.
  data.profiles["empty"];
  // An active pair is set beforehand so that a failing call that overwrote or cleared it would
  // alter the dump.
  data.configuration.default_profile = ProfileKey{"bob", "k"};
  const std::string before = dump_rc(data);
  struct Case {
    const char* typed;
    std::optional<std::string> key;
    const char* error;
  };
  // "EMP" gets past name matching, so its error names the stored profile "empty". Keys, unlike
  // names, are matched exactly: "K" does not find "k".
  for (const Case& c :
       {Case{"empty", std::nullopt, "Profile empty has no configured consumer keys"},
        Case{"EMP", std::string("k"), "Consumer key k is missing for profile empty"},
        Case{"alice", std::string("K"), "Consumer key K is missing for profile alice"},
        Case{"zed", std::nullopt, "Username zed is not found."}}) {
    auto result = set_active_profile(data, c.typed, c.key);
    ASSERT_FALSE(result.has_value()) << c.typed;
    EXPECT_EQ(result.error().message(), c.error);
    EXPECT_EQ(dump_rc(data), before);
  }
}

TEST(UpsertCredentials, AddsOrReplacesOneEntryExactly) {
  RcData data = with_profiles({"Alice"});
  data.configuration.default_profile = ProfileKey{"Alice", "k"};
  // "alice" must not be folded into the existing "Alice". The second call replaces the whole
  // entry, and neither call touches the active pair.
  upsert_credentials(data, "alice", "k", Credentials{"first", "k", "", "", "", std::nullopt});
  upsert_credentials(data, "alice", "k", Credentials{"second", "k", "", "", "", std::string("bt")});
  EXPECT_EQ(dump_rc(data), "active=[Alice|k] Alice{k=Alice/k////<none>} alice{k=second/k////'bt'}");
}

struct RemoveCase {
  const char* name;
  const char* typed;
  std::optional<std::string> key;
  std::string expected;  // dump_rc afterwards, or the error text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RemoveCase. Failure messages then show the case name.
void PrintTo(const RemoveCase& c, std::ostream* out) { *out << c.name; }

class RemoveCredentials : public ::testing::TestWithParam<RemoveCase> {};

// Profiles: Alice{k}, alice{k1, k2}, bob{k}; alice/k1 is active.
TEST_P(RemoveCredentials, RemovesWhatItShould) {
  RcData data;
  data.profiles["Alice"]["k"];
  data.profiles["alice"]["k1"];
  data.profiles["alice"]["k2"];
  data.profiles["bob"]["k"];
  data.configuration.default_profile = ProfileKey{"alice", "k1"};
  const std::string before = dump_rc(data);

  auto removed = remove_credentials(data, GetParam().typed, GetParam().key);
  // The outcome itself picks the comparison. A removal that wrongly succeeds is still caught,
  // since its dump cannot equal the expected error text.
  if (removed) {
    EXPECT_EQ(dump_rc(data), GetParam().expected);
  } else {
    EXPECT_EQ(removed.error().message(), GetParam().expected);
    EXPECT_EQ(dump_rc(data), before);
  }
}

// The dump of a default-constructed Credentials: five empty texts, each followed by a slash, then
// the absent optional.
constexpr const char* kEmpty = "/////<none>";

// Removing the active key leaves no active pair, even though alice still has k2 to fall back on.
// Taking a profile's last key drops the profile too, but a key that doesn't match leaves even a
// one-key profile in place.
const RemoveCase kRemoveCases[] = {
    {"OtherKeyKeepsTheActivePair", "alice", std::string("k2"),
     std::string("active=[alice|k1] Alice{k=") + kEmpty + "} alice{k1=" + kEmpty +
         "} bob{k=" + kEmpty + "}"},
    {"ActiveKeyClearsTheActivePair", "alice", std::string("k1"),
     std::string("Alice{k=") + kEmpty + "} alice{k2=" + kEmpty + "} bob{k=" + kEmpty + "}"},
    {"MissingKeyOnTwoKeyProfile", "alice", std::string("k3"),
     "Consumer key k3 is missing for profile alice"},
    {"MissingKeyOnOneKeyProfile", "bo", std::string("K"),
     "Consumer key K is missing for profile bob"},
    {"OnlyKeyRemovesTheProfile", "bob", std::string("k"),
     std::string("active=[alice|k1] Alice{k=") + kEmpty + "} alice{k1=" + kEmpty + ",k2=" + kEmpty +
         "}"},
    {"ExactNameLeavesTheCaseTwinActive", "Alice", std::nullopt,
     std::string("active=[alice|k1] alice{k1=") + kEmpty + ",k2=" + kEmpty + "} bob{k=" + kEmpty +
         "}"},
    {"WholeActiveProfileClearsTheActivePair", "alice", std::nullopt,
     std::string("Alice{k=") + kEmpty + "} bob{k=" + kEmpty + "}"},
    {"Ambiguous", "a", std::nullopt, "Username a is ambiguous, matching Alice, alice"},
};
// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveCredentials, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files written by older versions may name the active account in another
// letter case than the profile's.
TEST(FindActiveAccount, ExactElseCaseFolded) {
  RcData data = with_profiles({"alice", "bob"});
  data.configuration.default_profile = ProfileKey{"ALICE", "K"};
  ASSERT_TRUE(find_active_account(data).has_value());
  // The key returned is the stored spelling, not the "ALICE" and "K" of the active pair.
  EXPECT_EQ(find_active_account(data)->key, (ProfileKey{"alice", "k"}));
  EXPECT_FALSE(find_active_account(data)->exact);  // remote commands look up exactly

  // Removing the profile it designates clears it, even through the case difference.
  ASSERT_TRUE(remove_credentials(data, "alice", std::nullopt).has_value());
  EXPECT_FALSE(data.configuration.default_profile.has_value());

  // The profile exists but the key does not, so no account is found. Removing the whole profile
  // still clears the pair, because only the profile name has to match.
  data.configuration.default_profile = ProfileKey{"BOB", "gone"};
  EXPECT_FALSE(find_active_account(data).has_value());
  ASSERT_TRUE(remove_credentials(data, "bob", std::nullopt).has_value());
  EXPECT_FALSE(data.configuration.default_profile.has_value());
}

}  // namespace
}  // namespace vell
