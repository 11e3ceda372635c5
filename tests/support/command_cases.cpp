/*
 * Turns a table row into one run of the program and a set of gtest checks. The fake is reset
 * first, the row's answers are laid over the shared routes, the words are run, and the
 * expectations that hold a value are then compared with the outcome.
 */
#include "support/command_cases.h"

#include <algorithm>

#include "support/golden.h"

namespace vell::testing {

std::string case_name(const CommandCase& c) {
  if (!c.name.empty()) return c.name;
  std::string name = "vell";
  for (const std::string& word : c.words) {
    // An empty word is not plain, so it shows up as a quoted "" instead of vanishing. A blank, a
    // quote or a backslash also forces quoting, which keeps word boundaries clear.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char ch) {
      const auto byte = static_cast<unsigned char>(ch);
      return byte > ' ' && byte < 0x7f && ch != '"' && ch != '\\';
    });
    name += " " + (plain ? word : ::testing::PrintToString(word));
  }
  return name;
}

std::vector<CommandCase> cases_for(const std::vector<std::vector<std::string>>& commands,
                                   const CommandCase& expected) {
  std::vector<CommandCase> cases;
  for (const auto& words : commands) {
    cases.push_back(expected);
    cases.back().words = words;
  }
  return cases;
}

VellOutcome run_case(FakeService& fake, VellSession& vell,
                     const std::vector<FakeService::Route>& shared, const CommandCase& c) {
  fake.clear_requests();
  fake.restore_routes(shared);
  // on() replaces a shared route of the same method and path, so this must follow restore_routes,
  // which would drop these answers.
  for (const Answer& answer : c.answers) fake.on(answer.method, answer.path, answer.replies);
  VellOutcome run = vell.run(c.words);
  if (c.status) {
    EXPECT_EQ(run.status, *c.status) << run.err;
  }
  if (c.out) {
    EXPECT_EQ(run.out, *c.out);
  }
  if (c.golden) expect_golden(*c.golden, run.out);
  if (c.err) {
    EXPECT_EQ(run.err, *c.err);
  }
  if (c.requests) {
    EXPECT_EQ(request_lines(fake.requests()), *c.requests);
  }
  return run;
}

}  // namespace vell::testing
