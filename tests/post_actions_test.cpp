// Liking, reposting and deleting by id, end to end: one request per id in
// argument order, the confirmation once at the end, and a failure in the
// middle leaving the earlier actions done and nothing printed.
#include <gtest/gtest.h>

#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::cases_for;
using testing::CommandCase;
using testing::FakeService;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

class PostActions : public ::testing::Test {
 protected:
  void SetUp() override { fake.on_get("/2/users/me", Reply::fixture("v2_user.json")); }

  std::vector<Json> bodies(const std::string& path) const {
    std::vector<Json> out;
    for (const auto& request : fake.requests("POST", path)) out.push_back(request.json());
    return out;
  }

  FakeService fake;
  VellSession vell{fake};
};

TEST_F(PostActions, FavoriteAndRetweetActOnEachTrimmedId) {
  fake.on_post("/2/users/101/likes", Reply::json(R"({"data": {"liked": true}})"))
      .on_post("/2/users/101/retweets", Reply::json(R"({"data": {"retweeted": true}})"));
  struct Row {
    CommandCase command;
    std::string path;  // of the POSTs
    std::vector<Json> bodies;
  };
  const Row rows[] = {
      {{.words = {"favorite", " 123 ", "456"},
        .out = "@alice favorited 2 tweets.\n",
        .requests = Lines{"GET /2/users/me oauth", "POST /2/users/101/likes oauth",
                          "POST /2/users/101/likes oauth"}},
       "/2/users/101/likes",
       {{{"tweet_id", "123"}}, {{"tweet_id", "456"}}}},
      {{.words = {"fave", "\t7\n"},
        .out = "@alice favorited 1 tweet.\n",
        .requests = Lines{"GET /2/users/me oauth", "POST /2/users/101/likes oauth"}},
       "/2/users/101/likes",
       {{{"tweet_id", "7"}}}},
      {{.words = {"rt", "1", "2", "3"},
        .out = "@alice retweeted 3 tweets.\n",
        .requests = Lines{"GET /2/users/me oauth", "POST /2/users/101/retweets oauth",
                          "POST /2/users/101/retweets oauth", "POST /2/users/101/retweets oauth"}},
       "/2/users/101/retweets",
       {{{"tweet_id", "1"}}, {{"tweet_id", "2"}}, {{"tweet_id", "3"}}}},
  };
  run_cases(fake, vell, rows,
            [&](const Row& row, const VellOutcome&) { EXPECT_EQ(bodies(row.path), row.bodies); });
}

TEST_F(PostActions, AFailureInTheMiddleLeavesTheEarlierActionsDone) {
  fake.on_post("/2/users/101/retweets",
               {Reply::json(R"({"data": {"retweeted": true}})"),
                Reply::error(403, "You cannot retweet a Tweet that you have already retweeted."),
                Reply::json(R"({"data": {"retweeted": true}})")});
  const VellOutcome run = vell.run({"retweet", "1", "2", "3"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: You cannot retweet a Tweet that you have already retweeted.\n");
  // Sent once each (no retry of a POST), the third never.
  EXPECT_EQ(bodies("/2/users/101/retweets"),
            (std::vector<Json>{{{"tweet_id", "1"}}, {{"tweet_id", "2"}}}));

  fake.clear_requests();
  fake.on_delete("/2/tweets/2", Reply::error(404, "Not Found"));
  fake.on_delete("/2/tweets/1", Reply::json(R"({"data": {"deleted": true}})"));
  const VellOutcome deleting = vell.run({"delete", "status", "1", "2", "3"});
  EXPECT_EQ(deleting.status, 1);
  EXPECT_EQ(deleting.err, "vell: Not Found\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"DELETE /2/tweets/1 oauth", "DELETE /2/tweets/2 oauth"}));
}

TEST_F(PostActions, AnAnswerThatReportsOnlyErrorsIsAFailure) {
  // The service can answer 200 with errors and no data: nothing was done.
  const Reply refused = Reply::json(R"({"errors": [{"message": "Tweet not found"}]})");
  fake.on_post("/2/tweets", refused)
      .on_post("/2/users/101/likes", refused)
      .on_delete("/2/tweets/1", refused);
  // The first change only is sent, after the own id where one is needed.
  const CommandCase cases[] = {
      {.words = {"update", "hello"},
       .status = 1,
       .out = "",
       .err = "vell: Tweet not found\n",
       .requests = Lines{"POST /2/tweets oauth"}},
      {.words = {"favorite", "1", "2"},
       .status = 1,
       .out = "",
       .err = "vell: Tweet not found\n",
       .requests = Lines{"GET /2/users/me oauth", "POST /2/users/101/likes oauth"}},
      {.words = {"delete", "status", "1", "2"},
       .status = 1,
       .out = "",
       .err = "vell: Tweet not found\n",
       .requests = Lines{"DELETE /2/tweets/1 oauth"}},
  };
  run_cases(fake, vell, cases);
}

TEST_F(PostActions, DeletesSendOneSignedDeletePerIdAndPrintNothing) {
  fake.on_delete("/2/tweets/1", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/tweets/2", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/tweets/1%2F..%2F2", Reply::json(R"({"data": {"deleted": true}})"))
      .on_delete("/2/users/101/likes/5", Reply::json(R"({"data": {"liked": false}})"));
  VellOutcome run = vell.run({"delete", "tweet", "1", " 2 ", "1/../2", "--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"DELETE /2/tweets/1 oauth", "DELETE /2/tweets/2 oauth",
                   "DELETE /2/tweets/1%2F..%2F2 oauth"}));
  for (const auto& request : fake.requests()) EXPECT_TRUE(request.query.empty());

  fake.clear_requests();
  run = vell.run({"delete", "favorite", "5"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "DELETE /2/users/101/likes/5 oauth"}));
}

TEST_F(PostActions, AnEmptyIdIsRefusedBeforeAnyRequest) {
  run_cases(
      fake, vell,
      cases_for({{"delete", "status", "1", " "},
                 {"favorite", "1", ""},
                 {"delete", "favorite", "\t"},
                 {"status", ""},
                 {"reach", ""},
                 {"reply", "", "hi"}},
                {.status = 1, .err = "vell: Tweet id must not be empty\n", .requests = Lines{}}));
}

}  // namespace
}  // namespace vell
