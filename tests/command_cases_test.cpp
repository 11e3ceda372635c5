// The runner of command tables itself: every case starts from the answers
// the table shares, each from its first reply, and never sees the answers of
// another case.
#include "support/command_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::CommandCase;
using testing::FakeService;
using testing::Reply;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;

Reply trend(const std::string& name) {
  return Reply::json_value({{"data", {{{"trend_name", name}}}}});
}

TEST(CommandCases, EachCaseStartsFromTheTablesSharedAnswers) {
  FakeService fake;
  VellSession vell(fake);
  fake.on_get("/2/trends/by/woeid/1", {trend("shared"), Reply::error(400, "used up")});
  const std::vector<Answer> own = {{"GET", "/2/trends/by/woeid/2", {trend("own")}}};
  const std::string no_route = "vell: No route for GET /2/trends/by/woeid/2\n";
  const CommandCase cases[] = {
      {.words = {"trends"}, .out = "shared\n"},
      // The shared replies start over: not the second one.
      {.words = {"trends"}, .out = "shared\n"},
      {.words = {"trends", "2"}, .answers = own, .out = "own\n"},
      {.name = "the answer of the case before is gone",
       .words = {"trends", "2"},
       .status = 1,
       .err = no_route},
      {.words = {"trends"},
       .answers = {{"GET", "/2/trends/by/woeid/1", {trend("over")}}},
       .out = "over\n"},
      {.name = "the shared answer is back", .words = {"trends"}, .out = "shared\n"},
      {.words = {"trends", "2"}, .answers = own, .out = "own\n"},
  };
  run_cases(fake, vell, cases);

  // After the table the fake holds its shared answers again.
  const VellOutcome after = vell.run({"trends", "2"});
  EXPECT_EQ(after.status, 1);
  EXPECT_EQ(after.err, no_route);
  EXPECT_EQ(vell.run({"trends"}).out, "shared\n");
  EXPECT_EQ(vell.run({"trends"}).err, "vell: used up\n");
}

}  // namespace
}  // namespace vell
