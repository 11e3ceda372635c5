// `reach` end to end: the post, its reposters, the followers of each account
// in ascending order, and the distinct count without the author.
#include <gtest/gtest.h>

#include "core/compact_id_set.h"
#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/standard_fields.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::CommandCase;
using testing::FakeService;
using testing::id_range;
using testing::Ids;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::users_page;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

Ids joined(Ids a, const Ids& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Reply kPost = Reply::json(R"({"data": {"id": "42", "author_id": "101", "text": "hi"},
    "includes": {"users": [{"id": "101", "username": "alice"}]}})");

class ReachCommand : public ::testing::Test {
 protected:
  FakeService fake;
  VellSession vell{fake};
};

TEST_F(ReachCommand, CountsDistinctFollowersOfAuthorAndReposters) {
  fake.on_get("/2/tweets/42", kPost)
      .on_get("/2/tweets/42/retweeted_by", users_page({"9", "101", "10"}))
      // Two pages for the author, overlapping; ids kept as typed ("0042" is
      // not "42"), one of them not a number at all.
      .on_get("/2/users/101/followers",
              {users_page(id_range(1, 1000), "next"),
               users_page(joined(id_range(990, 1200), {"101", "0042", "x1"}))})
      .on_get("/2/users/9/followers", users_page({"1", "2", "42", "x1"}))
      .on_get("/2/users/10/followers", users_page({}));
  const VellOutcome run = vell.run({"reach", "42"});
  EXPECT_EQ(run.status, 0) << run.err;
  // 1..1200 without the author 101, plus "0042" and "x1".
  EXPECT_EQ(run.out, "1,201\n");

  // Reposters and author in ascending byte order: "10" < "101" < "9".
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/tweets/42 oauth", "GET /2/tweets/42/retweeted_by bearer",
                   "GET /2/users/10/followers bearer", "GET /2/users/101/followers bearer",
                   "GET /2/users/101/followers bearer", "GET /2/users/9/followers bearer"}));
  Pairs post_query = testing::kStandardFields;
  post_query.insert(post_query.end(),
                    {{"expansions", "author_id"}, {"user.fields", testing::kUserFieldList}});
  EXPECT_EQ(fake.requests()[0].query, post_query);
  EXPECT_EQ(fake.requests()[1].query, (Pairs{{"max_results", "100"}}));
  EXPECT_EQ(fake.requests()[4].query_value("pagination_token"), "next");
}

TEST_F(ReachCommand, WithoutRepostersTheAuthorsFollowersCount) {
  fake.on_get("/2/tweets/42", kPost)
      .on_get("/2/tweets/42/retweeted_by", Reply::json(R"({"meta": {"result_count": 0}})"))
      .on_get("/2/users/101/followers", users_page({"5", "101", "6"}));
  const VellOutcome run = vell.run({"reach", "42"});
  EXPECT_EQ(run.out, "2\n");
  EXPECT_EQ(fake.count("GET", "/2/users/101/followers"), 1u);
}

TEST_F(ReachCommand, FailuresPrintNothing) {
  // A follower list that fails after its retries.
  fake.on_get("/2/tweets/42", kPost)
      .on_get("/2/tweets/42/retweeted_by", users_page({"9"}))
      .on_get("/2/users/101/followers", users_page({"1"}))
      .on_get("/2/users/9/followers", Reply::error(500, "Internal error"));
  VellOutcome run = vell.run({"reach", "42"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Internal error\n");
  EXPECT_EQ(fake.count("GET", "/2/users/9/followers"), 3u);

  // A post that is gone, and one without an author: no follower list is read.
  const CommandCase posts[] = {
      {.name = "a post that is gone",
       .words = {"reach", "42"},
       .answers = {{"GET",
                    "/2/tweets/42",
                    {Reply::json(
                        R"({"errors": [{"message": "No status found with that ID."}]})")}}},
       .status = 1,
       .err = "vell: No status found with that ID.\n",
       .requests = Lines{"GET /2/tweets/42 oauth"}},
      {.name = "a post without an author",
       .words = {"reach", "42"},
       .answers = {{"GET",
                    "/2/tweets/42",
                    {Reply::json(R"({"data": {"id": "42", "text": "hi"}})")}}},
       .status = 1,
       .err = "vell: Could not find the author of tweet 42\n",
       .requests = Lines{"GET /2/tweets/42 oauth"}},
      // The typed id is named as typed, with no hint of the service's limits.
      {.name = "a typed id like a status, without an author",
       .words = {"reach", "429:"},
       .answers = {{"GET", "/2/tweets/429%3A", {Reply::json(R"({"data": {"text": "hi"}})")}}},
       .status = 1,
       .err = "vell: Could not find the author of tweet 429:\n",
       .requests = Lines{"GET /2/tweets/429%3A oauth"}},
  };
  run_cases(fake, vell, posts);
}

TEST(CompactIdSet, EveryDistinctTextCountsOnce) {
  CompactIdSet set;
  for (const char* id : {"7", "007", "7", "18446744073709551615", "18446744073709551616", "0", "00",
                         "", "-1", "+1", "1", "abc", "abc"}) {
    set.insert(id);
  }
  // Numbers: 7, 2^64-1, 0, 1; texts: 007, 2^64, 00, "", -1, +1, abc.
  EXPECT_EQ(set.size(), 11u);
  set.erase("007");
  set.erase("7");
  set.erase("8");
  EXPECT_EQ(set.size(), 9u);

  // Many repeats, added past the points where repeats are dropped.
  CompactIdSet many;
  for (int round = 0; round < 3; ++round) {
    for (std::uint64_t id = 0; id < 50'000; ++id) many.insert(std::to_string(id * 3 % 50'000));
  }
  many.insert("5");
  EXPECT_EQ(many.size(), 50'000u);
  EXPECT_EQ(CompactIdSet::canonical_number("18446744073709551615"), 18446744073709551615ULL);
  EXPECT_EQ(CompactIdSet::canonical_number("0"), 0u);
  EXPECT_EQ(CompactIdSet::canonical_number("01"), std::nullopt);
}

}  // namespace
}  // namespace vell
