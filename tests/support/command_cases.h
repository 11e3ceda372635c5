// Command tests as tables of cases, read by one runner. A case is one run of
// the whole program against the fake service: the words typed, the answers
// the fake gives, and what the run must send and print.
//
//   const CommandCase cases[] = {
//       {.words = {"trends"},
//        .answers = {{"GET", "/2/trends/by/woeid/1", {Reply::fixture("trends.json")}}},
//        .out = "#HarbourDay\nLow tide\n",
//        .requests = Lines{"GET /2/trends/by/woeid/1 bearer"}},
//       {.name = "an unknown place",
//        .words = {"trends", "5"},
//        .status = 1,
//        .err = "vell: Invalid woeid\n"},
//   };
//   run_cases(fake, vell, cases);
//
// The routes the fake has when the table starts are the table's shared
// answers (a test sets them before run_cases). For each case the runner
// clears the fake's recorded requests, puts its routes back to exactly those
// shared ones, each from its first reply again, so that no case sees an
// answer of an earlier one, sets the case's answers over them, runs
// `vell words...` in the session, and checks the exit status and each of
// out, golden, err and requests that the case sets.
//
// A check of a table's own (a query, a body) goes in the optional last
// argument, which sees the case and the run; a table that keeps more per row
// holds its CommandCase as the member `command`, and the check sees the row:
//
//   struct Row {
//     CommandCase command;
//     Pairs query;  // of the first request
//   };
//   run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
//     EXPECT_EQ(fake.requests()[0].query, row.query);
//   });
//
// Every failure inside a case, the table's own checks included, names the
// case (a gtest trace at the line of the run_cases call): by its name, or
// else by its words. After the runner the fake holds the table's shared
// routes again, each from its first reply, and the requests of the last
// case.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell::testing {

// A route of the fake: the method, the path as sent, and the replies given
// in turn, the last one again and again.
struct Answer {
  std::string method{};
  std::string path{};
  std::vector<Reply> replies{};
};

struct CommandCase {
  std::string name{};  // the words, when empty
  std::vector<std::string> words{};
  std::vector<Answer> answers{};  // set before the run, over the table's shared routes
  std::optional<int> status = 0;
  std::optional<std::string> out{};
  std::optional<std::string> golden{};  // a file under golden/ that holds the out
  std::optional<std::string> err{};
  // "METHOD path auth" of every request sent, in order (request_lines): an
  // empty list (Lines{}) when none may be sent, for `{}` alone leaves them
  // unchecked.
  std::optional<std::vector<std::string>> requests{};
};

// One case for each command line, each expecting what `expected` sets.
std::vector<CommandCase> cases_for(const std::vector<std::vector<std::string>>& commands,
                                   const CommandCase& expected);

// What names a case in a failure: its name, or "vell" and its words, each
// word that is empty or holds anything but printable ASCII quoted and
// escaped.
std::string case_name(const CommandCase& c);

// Runs the case over the table's `shared` routes and checks what it sets;
// the caller traces the case.
VellOutcome run_case(FakeService& fake, VellSession& vell,
                     const std::vector<FakeService::Route>& shared, const CommandCase& c);

inline const CommandCase& command_of(const CommandCase& row) { return row; }
template <typename Row>
const CommandCase& command_of(const Row& row) {
  return row.command;
}

// Runs each row, traced by its case's name and the place of the call.
template <typename Rows, typename Check>
void run_cases(FakeService& fake, VellSession& vell, const Rows& rows, const Check& check,
               std::source_location where = std::source_location::current()) {
  const std::vector<FakeService::Route> shared = fake.routes();
  for (const auto& row : rows) {
    const CommandCase& c = command_of(row);
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()),
                                       case_name(c));
    const VellOutcome run = run_case(fake, vell, shared, c);
    check(row, run);
  }
  fake.restore_routes(shared);
}

// The check of a table that has none of its own.
inline constexpr auto kNoCheck = [](const auto&, const VellOutcome&) {};

template <typename Rows>
void run_cases(FakeService& fake, VellSession& vell, const Rows& rows,
               std::source_location where = std::source_location::current()) {
  run_cases(fake, vell, rows, kNoCheck, where);
}

}  // namespace vell::testing
