// The records that commands show, through the built program run as a process
// of its own against the loopback fake: a command that shows one record and
// gets none ends with an error, and a line break inside a value never adds a
// row or a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json.h"
#include "support/answers.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::ProcessRun;
using testing::Reply;
using testing::user_answer;
using testing::users_page;
using testing::VellSession;

class ShownRecordsBinary : public ::testing::Test {
 protected:
  // "status | standard output | standard error" of `vell words...`.
  std::string vell(const std::vector<std::string>& words) {
    ProcessRun run;
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", session.settings_path()};
    run.argv.insert(run.argv.end(), words.begin(), words.end());
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()}};
    const testing::ProcessResult result = run_process(run);
    return std::to_string(result.exit_status) + " | " + result.out + " | " + result.err;
  }

  FakeService fake;
  VellSession session{fake};  // the settings file and the bearer token
};

// Answered 200 with an empty body, the one record to show is missing: an
// error and status 1, nothing on standard output, and no rate-limit hint.
TEST_F(ShownRecordsBinary, AnEmptyAnswerWhereOneRecordMustBeShownIsAnError) {
  fake.on_get("/2/tweets/43", Reply::status_only(200))
      .on_get("/2/users/me", Reply::status_only(200));
  EXPECT_EQ(vell({"status", "43"}), "1 |  | vell: Could not find the tweet\n");
  EXPECT_EQ(vell({"status", "43", "--csv"}), "1 |  | vell: Could not find the tweet\n");
  EXPECT_EQ(vell({"whoami"}), "1 |  | vell: Could not find the authenticated user\n");
  EXPECT_EQ(vell({"whoami", "--long"}), "1 |  | vell: Could not find the authenticated user\n");
}

// A name that holds a line break and a forged row ends up on its own row,
// and a bio's CR LF, LF and CR are blanks, in the detail view and in a table.
TEST_F(ShownRecordsBinary, LineBreaksInAValueNeverForgeARow) {
  const Json evil = {{"id", "7"},
                     {"username", "evil"},
                     {"name", "Evil\nFollowers    99999999"},
                     {"description", "one\r\ntwo\nthree"},
                     {"location", "Here\rThere"}};
  fake.on_get("/2/users/by/username/evil", Reply::json_value({{"data", evil}}))
      .on_get("/2/users/by", Reply::json_value({{"data", Json::array({evil})}}));
  EXPECT_EQ(vell({"whois", "evil"}),
            "0 | ID           7\n"
            "Since        \n"
            "Screen name  @evil\n"
            "Name         Evil Followers    99999999\n"
            "Tweets       0\n"
            "Favorites    0\n"
            "Listed       0\n"
            "Following    0\n"
            "Followers    0\n"
            "Bio          one two three\n"
            "Location     Here There\n"
            " | ");
  EXPECT_EQ(vell({"users", "evil", "--long"}),
            "0 | ID  Since  Last tweeted at  Tweets  Favorites  Listed  Following  Followers  "
            "Screen name  Name                        Verified  Protected  Bio            Status  "
            "Location    URL\n"
            "7                                                                            "
            "@evil        Evil Followers    99999999  No        No         one two three          "
            "Here There     \n"
            " | ");
}

// Every layout that shows one record a line, on each command path that
// reaches it, and every line that names records from the service (a post's
// author above its text, a confirmation): a CR, an LF and a CR LF inside the
// shown value are one blank each, so the record keeps its one line. The
// other controls stay escapes.
TEST_F(ShownRecordsBinary, EveryOneRecordALineLayoutKeepsARecordOnOneLine) {
  const std::string broken = "cr\rlf\ncrlf\r\nend\x1b";
  const Json user = {{"id", "7"}, {"username", broken}};
  const Json users = {{"data", Json::array({user})}};
  const Json post = {{"id", "5"}, {"author_id", "7"}, {"text", "hello"}};
  const Json post_users = {{"users", Json::array({user})}};
  const Json posts = {{"data", Json::array({post})}, {"includes", post_users}};
  fake.on_get("/2/users/me", user_answer("101", "alice"))
      .on_get("/2/users/by/username/cats", user_answer("12", "cats"))
      .on_get("/2/users/by/username/dogs", user_answer("34", "dogs"))
      .on_get("/2/users/12/following", users_page({"7", "8"}))
      .on_get("/2/users/12/followers", users_page({"7", "9"}))
      .on_get("/2/users/34/following", users_page({"7", "9"}))
      .on_get("/2/users/34/followers", users_page({"7"}))
      .on_get("/2/users", Reply::json_value(users))
      .on_get("/2/users/by", Reply::json_value(users))
      .on_get("/2/users/101/muting", Reply::json_value(users))
      .on_get("/2/users/search", Reply::json_value(users))
      .on_get("/2/lists/9999/members", Reply::json_value(users))
      .on_get(
          "/2/users/102/owned_lists",
          Reply::json_value(
              {{"data",
                Json::array(
                    {{{"id", "5"}, {"name", broken}, {"owner_id", "102"}, {"member_count", 1}}})},
               {"includes", {{"users", {{{"id", "102"}, {"username", "bob"}}}}}}}))
      .on_get("/2/trends/by/woeid/1",
              Reply::json_value({{"data", Json::array({{{"trend_name", broken}}})}}))
      .on_get("/1.1/trends/available.json",
              Reply::json_value(Json::array({{{"name", broken}, {"woeid", 1}}})))
      .on_post("/2/users/101/blocking",
               Reply::json_value({{"data", {{"blocking", true}}}, {"screen_name", broken}}))
      .on_get("/2/users/12/tweets", Reply::json_value(posts))
      .on_get("/2/tweets/5", Reply::json_value({{"data", post}, {"includes", post_users}}))
      .on_post("/2/tweets", Reply::json(R"({"data": {"id": "77", "text": "hi"}})"));

  const std::string shown = "0 | cr lf crlf end\\x1b\n | ";
  struct Row {
    std::vector<std::string> words;
    std::string expected;
  };
  const Row rows[] = {
      {{"users", "cats"}, shown},
      {{"followers", "cats"}, shown},
      {{"followings", "cats"}, shown},
      {{"friends", "cats"}, shown},
      {{"leaders", "cats"}, shown},
      {{"groupies", "cats"}, shown},
      {{"followings_following", "cats", "dogs"}, shown},
      {{"intersection", "cats", "dogs"}, shown},
      {{"muted"}, shown},
      {{"list", "members", "9999", "--id"}, shown},
      {{"search", "users", "cats"}, shown},
      {{"lists", "102", "--id"}, "0 | @bob/cr lf crlf end\\x1b\n | "},
      {{"trends"}, shown},
      {{"trend_locations"}, shown},
      // A name from the service on a line of its own, or in a confirmation.
      {{"timeline", "cats"}, "0 |    @cr lf crlf end\\x1b\n   hello\n\n | "},
      {{"block", "cats"},
       "0 | @alice blocked 1 user.\n\nRun `vell delete block @cr lf crlf end\\x1b` to unblock.\n "
       "| "},
      {{"reply", "5", "hi"},
       "0 | Reply posted by @alice to @cr lf crlf end\\x1b.\n\nRun `vell delete status 77` to "
       "delete.\n | "},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(vell(row.words), row.expected) << row.words.front() << " " << row.words.back();
  }
}

}  // namespace
}  // namespace vell
