// `open` prints the web address and sends nothing.
#include <gtest/gtest.h>

#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

TEST(OpenCommand, PrintsTheProfileOrPostAddress) {
  testing::FakeService fake;
  testing::VellSession vell(fake);
  const std::string web = fake.bases().web;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"open", "@@alice"}, web + "/alice\n"},
      {{"open", "@@alice", "--status"}, web + "/i/web/status/@@alice\n"},
      {{"open", "12", "--id"}, web + "/i/user/12\n"},
      {{"open", "12", "--id", "-s", "--display-uri"}, web + "/i/web/status/12\n"},
  };
  for (const auto& [words, line] : cases) {
    const testing::VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, line);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace vell
