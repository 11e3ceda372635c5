// `open` prints the web address and sends nothing.
#include <gtest/gtest.h>

#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using Lines = std::vector<std::string>;

TEST(OpenCommand, PrintsTheProfileOrPostAddress) {
  testing::FakeService fake;
  testing::VellSession vell(fake);
  const std::string web = fake.bases().web;
  const testing::CommandCase cases[] = {
      {.words = {"open", "@@alice"}, .out = web + "/alice\n", .err = "", .requests = Lines{}},
      {.words = {"open", "@@alice", "--status"},
       .out = web + "/i/web/status/@@alice\n",
       .err = "",
       .requests = Lines{}},
      {.words = {"open", "12", "--id"},
       .out = web + "/i/user/12\n",
       .err = "",
       .requests = Lines{}},
      {.words = {"open", "12", "--id", "-s", "--display-uri"},
       .out = web + "/i/web/status/12\n",
       .err = "",
       .requests = Lines{}},
      // What was typed is shown as text: it neither acts on the terminal nor
      // starts a line of its own.
      {.words = {"open", "a\x1b[2J\nb"},
       .out = web + "/a\\x1b[2J\\nb\n",
       .err = "",
       .requests = Lines{}},
  };
  testing::run_cases(fake, vell, cases);
}

}  // namespace
}  // namespace vell
