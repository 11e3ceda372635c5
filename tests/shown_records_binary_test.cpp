// The records that commands show, through the built program run as a process
// of its own against the loopback fake: a command that shows one record and
// gets none ends with an error, and a line break inside a value never adds a
// row or a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::ProcessRun;
using testing::Reply;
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

}  // namespace
}  // namespace vell
