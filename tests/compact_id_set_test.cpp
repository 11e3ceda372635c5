// The set operations of CompactIdSet and its byte order of the ids' texts,
// checked against plain sets of texts.
#include "core/compact_id_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

namespace vell {
namespace {

using Texts = std::set<std::string>;

CompactIdSet compact(const std::vector<std::string>& ids) {
  CompactIdSet set;
  for (const std::string& id : ids) set.insert(id);
  return set;
}

std::vector<std::string> in_text_order(const CompactIdSet& set) {
  std::vector<std::string> ids;
  EXPECT_TRUE(set.for_each_in_text_order([&](std::string_view id) {
    ids.emplace_back(id);
    return true;
  }));
  return ids;
}

std::vector<std::string> sorted(const Texts& texts) { return {texts.begin(), texts.end()}; }

// Ids of every length from 1 to 20 digits, some sharing leading digits
// (prefixes of each other, trailing zeros), with a few that are not canonical
// numbers and repeats.
std::vector<std::string> random_ids(std::mt19937_64& random, std::size_t count) {
  static const char* kOdd[] = {"007", "0", "00", "abc", "18446744073709551616", "-1", "+5", ""};
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t pick = random() % 100;
    if (pick < 4) {
      ids.push_back(kOdd[random() % std::size(kOdd)]);
    } else if (pick < 14) {
      // A power of ten or a number near the top of 64 bits.
      ids.push_back(pick < 9 ? "1" + std::string(random() % 20, '0')
                             : std::to_string(18446744073709551615ULL - random() % 1000));
    } else {
      std::string id = std::to_string(random() >> (random() % 64));
      if (pick < 30 && id.size() > 1) id.resize(1 + random() % (id.size() - 1));  // a prefix
      ids.push_back(id);
    }
  }
  return ids;
}

TEST(CompactIdSetOperations, AgreeWithSetsOfTexts) {
  std::mt19937_64 random(14);
  for (int round = 0; round < 16; ++round) {
    // The last round goes past the size at which insert() settles on its own.
    const std::size_t count = round < 15 ? 1 + random() % 400 : 70'000;
    std::vector<std::string> a = random_ids(random, count);
    std::vector<std::string> b = random_ids(random, count / 2 + random() % count);
    b.insert(b.end(), a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count / 3));
    const Texts ta(a.begin(), a.end());
    const Texts tb(b.begin(), b.end());

    Texts both;
    std::set_intersection(ta.begin(), ta.end(), tb.begin(), tb.end(),
                          std::inserter(both, both.end()));
    Texts only_a;
    std::set_difference(ta.begin(), ta.end(), tb.begin(), tb.end(),
                        std::inserter(only_a, only_a.end()));

    CompactIdSet common = compact(a);
    common.intersect_with(compact(b));
    CompactIdSet rest = compact(a);
    rest.subtract(compact(b));
    ASSERT_EQ(in_text_order(compact(a)), sorted(ta)) << round;
    ASSERT_EQ(in_text_order(common), sorted(both)) << round;
    ASSERT_EQ(in_text_order(rest), sorted(only_a)) << round;
    EXPECT_EQ(common.size(), both.size());
  }
}

TEST(CompactIdSetOperations, TextOrderAcrossLengthsAndStoppingEarly) {
  const CompactIdSet set = compact({"99", "100", "9", "1", "10", "18446744073709551615", "2",
                                    "1844674407370955161", "0", "007", "abc", "19"});
  EXPECT_EQ(in_text_order(set),
            (std::vector<std::string>{"0", "007", "1", "10", "100", "1844674407370955161",
                                      "18446744073709551615", "19", "2", "9", "99", "abc"}));
  std::vector<std::string> taken;
  EXPECT_FALSE(set.for_each_in_text_order([&](std::string_view id) {
    taken.emplace_back(id);
    return taken.size() < 3;
  }));
  EXPECT_EQ(taken, (std::vector<std::string>{"0", "007", "1"}));
  EXPECT_TRUE(in_text_order(CompactIdSet()).empty());
}

}  // namespace
}  // namespace vell
