// The follow-graph listings end to end: which graphs are read for whom and
// in what order, the set each command makes of them, and the users looked
// up for the result in ascending byte order of the ids.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/standard_fields.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::CommandCase;
using testing::FakeService;
using testing::id_range;
using testing::Ids;
using testing::Pairs;
using testing::RecordedRequest;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::user_answer;
using testing::users_page;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

// The "ids" of each users request, split at the commas.
std::vector<Ids> looked_up(const FakeService& fake) {
  std::vector<Ids> batches;
  for (const RecordedRequest& request : fake.requests("GET", "/2/users")) {
    Ids batch;
    std::string ids = request.query_value("ids").value_or("");
    // For "12,34" the first pass cuts at 2; the second finds no comma, so std::min turns npos into
    // the size 5 and start becomes 6, which ends the loop. With <= instead of <, a trailing comma
    // still yields an empty last id, which a comparison then shows.
    for (std::size_t start = 0; start <= ids.size();) {
      const std::size_t comma = std::min(ids.find(',', start), ids.size());
      batch.push_back(ids.substr(start, comma - start));
      start = comma + 1;
    }
    batches.push_back(batch);
    // The first parameter is taken to be "ids"; the rest must be the standard lookup fields, in
    // the same order. Taking begin() + 1 needs a query that is not empty.
    Pairs fields(request.query.begin() + 1, request.query.end());
    EXPECT_EQ(fields, testing::kUserLookupFields);
  }
  return batches;
}

class FollowGraphCommands : public ::testing::Test {
 protected:
  // The users answer is the same fixture whatever ids are asked for. Printing "alice" and "bob"
  // thus says nothing about the set a command computed, which is why the tests check the ids in
  // the request.
  void SetUp() override {
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/alice", user_answer("101", "alice"))
        .on_get("/2/users/by/username/cats", user_answer("12", "cats"))
        .on_get("/2/users/by/username/dogs", user_answer("34", "dogs"))
        .on_get("/2/users", Reply::fixture("v2_users.json"));
  }

  // Must stay declared before `vell`, which is built from it: members are initialised in
  // declaration order and destroyed in reverse.
  FakeService fake;
  VellSession vell{fake};
};

TEST_F(FollowGraphCommands, FollowersAndFollowingsKeepTheServicesOrder) {
  for (const char* kind : {"followers", "following"}) {
    for (const char* id : {"12", "101"}) {
      // The repeated 9 and the unsorted ids would expose any sorting or removal of duplicates;
      // both must reach the users request as served.
      fake.on_get(std::string("/2/users/") + id + "/" + kind,
                  {users_page({"9", "100", "9"}, "next"), users_page({"5"})});
    }
  }
  const CommandCase cases[] = {
      {.words = {"followers", "@cats"},
       .out = "alice\nbob\n",
       .requests = Lines{"GET /2/users/by/username/cats bearer", "GET /2/users/12/followers bearer",
                         "GET /2/users/12/followers bearer", "GET /2/users bearer"}},
      {.words = {"followings", "--id", "12"},
       .out = "alice\nbob\n",
       .requests = Lines{"GET /2/users/12/following bearer", "GET /2/users/12/following bearer",
                         "GET /2/users bearer"}},
      // Without a user, the active one, looked up by name even under --id.
      {.words = {"followings", "--id"},
       .out = "alice\nbob\n",
       .requests =
           Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/101/following bearer",
                 "GET /2/users/101/following bearer", "GET /2/users bearer"}},
  };
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    const auto requests = fake.requests();
    // Without this, size() - 2 on a shorter list would wrap around, as the size is unsigned. A
    // failure returns from the lambda alone.
    ASSERT_GE(requests.size(), 2u);
    // The second page of the graph, just before the users request.
    EXPECT_EQ(requests[requests.size() - 2].query_value("pagination_token"), "next");
    EXPECT_EQ(looked_up(fake), (std::vector<Ids>{{"9", "100", "9", "5"}}));
  });
}

TEST_F(FollowGraphCommands, FriendsLeadersAndGroupiesCombineFollowingWithFollowers) {
  // Following is {100, 5, 99, 7, 0042} over two pages and followers {7, 99, 100, 8, 0042, 1000,
  // 42}. Friends are in both (0042, 100, 7, 99), leaders in the first alone (5), groupies and
  // disciples in the second alone (1000, 42, 8).
  const std::vector<Answer> graphs = {
      {"GET",
       "/2/users/12/following",
       {users_page({"100", "5"}, "f2"), users_page({"99", "7", "0042"})}},
      {"GET", "/2/users/12/followers", {users_page({"7", "99", "100", "8", "0042", "1000", "42"})}},
  };
  const Lines reads = {"GET /2/users/by/username/cats bearer", "GET /2/users/12/following bearer",
                       "GET /2/users/12/following bearer", "GET /2/users/12/followers bearer",
                       "GET /2/users bearer"};
  struct Row {
    CommandCase command;
    Ids ids;  // looked up
  };
  // Ids compare as texts: "0042" is not 42, and "100" sorts before "99".
  const Row rows[] = {
      {{.words = {"friends", "cats"}, .answers = graphs, .out = "alice\nbob\n", .requests = reads},
       {"0042", "100", "7", "99"}},
      {{.words = {"leaders", "cats"}, .answers = graphs, .out = "alice\nbob\n", .requests = reads},
       {"5"}},
      {{.words = {"groupies", "cats"}, .answers = graphs, .out = "alice\nbob\n", .requests = reads},
       {"1000", "42", "8"}},
      {{.words = {"disciples", "cats"},
        .answers = graphs,
        .out = "alice\nbob\n",
        .requests = reads},
       {"1000", "42", "8"}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(looked_up(fake), std::vector<Ids>{row.ids});
  });

  // Nothing in common: no users request, and nothing printed.
  fake.clear_requests();
  // With no name given, the active user 101 is used: that account follows 1 and is followed by 2,
  // so the intersection is empty.
  fake.on_get("/2/users/101/following", users_page({"1"}))
      .on_get("/2/users/101/followers", users_page({"2"}));
  const VellOutcome run = vell.run({"friends"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(fake.count("GET", "/2/users"), 0u);
}

TEST_F(FollowGraphCommands, FollowingsFollowingMeetsTheFirstsFollowersAndTheSecondsFollowing) {
  // 250 in common: three users requests, 100, 100 and 50 ids in byte order.
  fake.on_get("/2/users/12/followers",
              {users_page(id_range(1, 200), "r2"), users_page(id_range(201, 260))})
      .on_get("/2/users/101/following", users_page(id_range(11, 400)))
      .on_get("/2/users/34/following", users_page({"250", "3", "999"}));
  // The followers of 12 are 1 to 260 and 101 follows 11 to 400, so 11 to 260 are shared. They are
  // sorted as texts, where "100" comes before "11"; the numeric order of id_range would not match
  // the batches.
  Ids common = id_range(11, 260);
  std::sort(common.begin(), common.end());
  VellOutcome run = vell.run({"ff", "cats"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The second user is the authenticated account, not the active user name.
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/by/username/cats bearer", "GET /2/users/me oauth",
                   "GET /2/users/12/followers bearer", "GET /2/users/12/followers bearer",
                   "GET /2/users/101/following bearer", "GET /2/users bearer",
                   "GET /2/users bearer", "GET /2/users bearer"}));
  EXPECT_EQ(looked_up(fake), (std::vector<Ids>{{common.begin(), common.begin() + 100},
                                               {common.begin() + 100, common.begin() + 200},
                                               {common.begin() + 200, common.end()}}));

  // Clearing the requests leaves the answers for 34 and dogs in force; the two-page answer for the
  // followers of 12 is set anew, so that this run starts at its first page.
  fake.clear_requests();
  fake.on_get("/2/users/12/followers",
              {users_page(id_range(1, 200), "r2"), users_page(id_range(201, 260))});
  run = vell.run({"followings_following", "cats", "dogs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/by/username/cats bearer", "GET /2/users/by/username/dogs bearer",
                   "GET /2/users/12/followers bearer", "GET /2/users/12/followers bearer",
                   "GET /2/users/34/following bearer", "GET /2/users bearer"}));
  // 999 is not among the followers 1 to 260, and "250" sorts before "3" as text.
  EXPECT_EQ(looked_up(fake), (std::vector<Ids>{{"250", "3"}}));
}

TEST_F(FollowGraphCommands, IntersectionFoldsTheGraphsOfAllItsUsers) {
  // Each graph also holds its own kind as an id, so the looked-up ids reveal which graph was read.
  // With 12, 34 and 101, the id 2 is in the first two but not the third, so a fold that left out
  // 101 would show it.
  for (const char* kind : {"followers", "following"}) {
    const std::string tail = std::string("/") + kind;
    fake.on_get("/2/users/12" + tail, users_page({"1", "2", "3", "4", kind}))
        .on_get("/2/users/34" + tail, users_page({"2", "3", "4", kind}))
        .on_get("/2/users/101" + tail, users_page({"3", "4", "5", kind}));
  }
  struct Row {
    CommandCase command;
    Ids ids;  // looked up
  };
  // Names are resolved before any graph is read, and under --id the typed ids go straight to the
  // graphs. Without --type the following graph is used.
  const Row rows[] = {
      // One user: compared with the active user, looked up by name.
      {{.words = {"intersection", "cats"},
        .requests =
            Lines{"GET /2/users/by/username/cats bearer", "GET /2/users/by/username/alice bearer",
                  "GET /2/users/12/following bearer", "GET /2/users/101/following bearer",
                  "GET /2/users bearer"}},
       {"3", "4", "following"}},
      {{.words = {"overlap", "--id", "12", "--type", "followers"},
        .requests =
            Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/12/followers bearer",
                  "GET /2/users/101/followers bearer", "GET /2/users bearer"}},
       {"3", "4", "followers"}},
      {{.words = {"intersection", "--id", "12", "34", "101", "--type", "followings"},
        .requests = Lines{"GET /2/users/12/following bearer", "GET /2/users/34/following bearer",
                          "GET /2/users/101/following bearer", "GET /2/users bearer"}},
       {"3", "4", "following"}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(looked_up(fake), std::vector<Ids>{row.ids});
  });
}

TEST_F(FollowGraphCommands, AFailedReadEndsTheCommandWithNothingPrinted) {
  // The first read succeeds and the second fails, so ids already in hand must not lead to a lookup
  // or to output.
  fake.on_get("/2/users/12/following", users_page({"1"}))
      .on_get("/2/users/12/followers", Reply::error(503, "Service Unavailable"));
  VellOutcome run = vell.run({"friends", "cats"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Service Unavailable\n");
  // The 503 is met three times before the command gives up, yet the error line is printed once.
  EXPECT_EQ(fake.count("GET", "/2/users/12/followers"), 3u);
  EXPECT_EQ(fake.count("GET", "/2/users"), 0u);

  fake.clear_requests();
  // Now both graphs hold 1, the following answer being the one set above, so the command gets as
  // far as the users request and fails there.
  fake.on_get("/2/users/12/followers", users_page({"1"}))
      .on_get("/2/users", Reply::error(400, "Bad ids"));
  run = vell.run({"friends", "cats"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Bad ids\n");
}

}  // namespace
}  // namespace vell
