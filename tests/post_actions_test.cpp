// Liking, reposting and deleting by id, end to end: one request per id in
// argument order, the confirmation once at the end, and a failure in the
// middle leaving the earlier actions done and nothing printed.
#include <gtest/gtest.h>

#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::Reply;
using testing::request_lines;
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
  struct Case {
    Lines words;
    std::string path;
    std::vector<Json> bodies;
    std::string out;
  };
  const Case cases[] = {
      {{"favorite", " 123 ", "456"},
       "/2/users/101/likes",
       {{{"tweet_id", "123"}}, {{"tweet_id", "456"}}},
       "@alice favorited 2 tweets.\n"},
      {{"fave", "\t7\n"},
       "/2/users/101/likes",
       {{{"tweet_id", "7"}}},
       "@alice favorited 1 tweet.\n"},
      {{"rt", "1", "2", "3"},
       "/2/users/101/retweets",
       {{{"tweet_id", "1"}}, {{"tweet_id", "2"}}, {{"tweet_id", "3"}}},
       "@alice retweeted 3 tweets.\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    Lines expected{"GET /2/users/me oauth"};
    expected.insert(expected.end(), c.bodies.size(), "POST " + c.path + " oauth");
    EXPECT_EQ(request_lines(fake.requests()), expected);
    EXPECT_EQ(bodies(c.path), c.bodies);
  }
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
  for (const Lines& words : {Lines{"update", "hello"}, Lines{"favorite", "1", "2"},
                             Lines{"delete", "status", "1", "2"}}) {
    fake.clear_requests();
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.out, "") << words[0];
    EXPECT_EQ(run.err, "vell: Tweet not found\n") << words[0];
    EXPECT_EQ(fake.requests().size(), words[0] == "favorite" ? 2u : 1u) << "the first one only";
  }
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
  for (const Lines& words : {Lines{"delete", "status", "1", " "}, Lines{"favorite", "1", ""},
                             Lines{"delete", "favorite", "\t"}, Lines{"status", ""},
                             Lines{"reach", ""}, Lines{"reply", "", "hi"}}) {
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.err, "vell: Tweet id must not be empty\n") << words[0];
  }
  EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace vell
