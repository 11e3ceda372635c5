// The records that commands show, through the built program run as a process
// of its own against the loopback fake: a command that shows one record and
// gets none ends with an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace vell
