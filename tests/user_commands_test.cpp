// The user commands end to end: look-ups, relationship changes, reporting
// and `does_follow`, with their requests, confirmations and failures.
#include <gtest/gtest.h>

#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/standard_fields.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::cases_for;
using testing::CommandCase;
using testing::FakeService;
using testing::kUserLookupFields;
using testing::Pairs;
using testing::ProcessResult;
using testing::ProcessRun;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::user_answer;
using testing::users_page;
using testing::VellOutcome;
using testing::VellSession;
using testing::with_user_lookup_fields;

using Lines = std::vector<std::string>;

// Holds errors and no data member. The commands print the detail text after "vell: ", not the
// title, so tests below compare against this exact sentence.
const Reply kNotFound = Reply::json(
    R"({"errors": [{"title": "Not Found Error", "detail": "Could not find user with username: [ghost]."}]})");

// Common ground for the tests: alice is the active user with id 101, cats is 12, dogs is 34, and
// ghost is a name the service does not know. The change paths below are written out with these
// ids, so an id altered here must be altered there too.
class UserCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registering a path again replaces its answer, which is how single tests swap in another
    // record for alice or for the own account.
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/cats", user_answer("12", "cats"))
        .on_get("/2/users/by/username/dogs", user_answer("34", "dogs"))
        .on_get("/2/users/by/username/alice", user_answer("101", "alice"))
        .on_get("/2/users/by/username/ghost", kNotFound);
  }

  // Must stay above vell: members are constructed in the order of declaration and destroyed in
  // reverse, so the session is built from a finished service and is gone before the service is.
  FakeService fake;
  VellSession vell{fake};
};

// Names and ids take different endpoints: names go to /2/users/by as usernames, ids to /2/users as
// ids. Either way the values are joined with commas into one request, after the @ signs are
// stripped, so @cats and @@dogs become cats,dogs.
TEST_F(UserCommands, UsersIsOneAppOnlyReadOfAllTheUsers) {
  fake.on_get("/2/users/by", Reply::fixture("v2_users.json"))
      .on_get("/2/users", Reply::fixture("v2_users.json"));
  struct Row {
    CommandCase command;
    Pairs first;  // the query before the look-up fields
  };
  const Row rows[] = {
      {{.words = {"users", "@cats", "@@dogs"},
        .out = "alice\nbob\n",
        .requests = Lines{"GET /2/users/by bearer"}},
       {{"usernames", "cats,dogs"}}},
      {{.words = {"stats", "1", "2", "--id"},
        .out = "alice\nbob\n",
        .requests = Lines{"GET /2/users bearer"}},
       {{"ids", "1,2"}}},
  };
  // The expected request lines carry no query, so the parameters are compared here, after each row
  // has run.
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].query, with_user_lookup_fields(row.first));
  });
  // Nobody found: the service's message, not an empty listing.
  fake.on_get("/2/users/by", kNotFound);
  const VellOutcome run = vell.run({"users", "ghost"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vell: Could not find user with username: [ghost].\n");
}

// A name, an id and the own account must print the same rows for the same record. Only whoami is
// signed, because /2/users/me answers for the account that signs the request.
TEST_F(UserCommands, WhoisAndWhoamiShowOneUser) {
  // Replaces the fixture's answer for alice, so that the look-up by name reads the same record as
  // the other two commands and can share their golden text.
  fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101", Reply::fixture("v2_user.json"));
  const CommandCase cases[] = {
      {.words = {"whois", "@alice"},
       .golden = "user_v2_rows.txt",
       .requests = Lines{"GET /2/users/by/username/alice bearer"}},
      {.words = {"user", "101", "--id"},
       .golden = "user_v2_rows.txt",
       .requests = Lines{"GET /2/users/101 bearer"}},
      {.words = {"whoami"},
       .golden = "user_v2_rows.txt",
       .requests = Lines{"GET /2/users/me oauth"}},
  };
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].query, kUserLookupFields);
  });
}

// An answer that holds no user is an error, never a blank user: an empty
// body, an empty object, a data member without a user. whois keeps its
// "Could not find user".
TEST_F(UserCommands, AnAnswerWithoutTheUserIsAnError) {
  // Each of the five bodies is tried on three whois layouts, on whois --id and on whoami, which
  // makes 25 cases.
  std::vector<CommandCase> cases;
  for (const char* body : {"", "{}", R"({"data": null})", R"({"data": {}})", R"({"data": "x"})"}) {
    const Reply answer = Reply::json(body);
    // Without the body in it, the cases of one command would all bear the same name.
    const std::string answered = std::string(" answered '") + body + "'";
    // The empty .out holds for each layout, so nothing, not even a heading row, may be printed
    // before the user is known to be there.
    for (const char* layout : {"--decode-uris", "--long", "--csv"}) {
      cases.push_back({.name = std::string("whois ") + layout + answered,
                       .words = {"whois", "nobody", layout},
                       .answers = {{"GET", "/2/users/by/username/nobody", {answer}}},
                       .status = 1,
                       .out = "",
                       .err = "vell: Could not find user 'nobody'\n",
                       .requests = Lines{"GET /2/users/by/username/nobody bearer"}});
    }
    // With --id the typed id is quoted in the message just as a name would be.
    cases.push_back({.name = "whois --id" + answered,
                     .words = {"whois", "7", "--id"},
                     .answers = {{"GET", "/2/users/7", {answer}}},
                     .status = 1,
                     .out = "",
                     .err = "vell: Could not find user '7'\n",
                     .requests = Lines{"GET /2/users/7 bearer"}});
    // No user is typed here, so the message has nothing to quote and speaks of the authenticated
    // user instead.
    cases.push_back({.name = "whoami --csv" + answered,
                     .words = {"whoami", "--csv"},
                     .answers = {{"GET", "/2/users/me", {answer}}},
                     .status = 1,
                     .out = "",
                     .err = "vell: Could not find the authenticated user\n",
                     .requests = Lines{"GET /2/users/me oauth"}});
  }
  run_cases(fake, vell, cases);
}

// The word bob is neither looked up nor refused: the own id is fetched and goes into the muting
// path. The users test prints the same fixture as alice, bob, so bob coming first here is the work
// of --reverse.
TEST_F(UserCommands, MutedListsTheOwnMutedAccountsWhateverTheArguments) {
  fake.on_get("/2/users/101/muting", Reply::fixture("v2_users.json"));
  const VellOutcome run = vell.run({"muted", "bob", "--reverse"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "bob\nalice\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "GET /2/users/101/muting oauth"}));
  // The entire query is compared, so any further parameter sent with the listing would fail here.
  EXPECT_EQ(fake.requests()[1].query, (Pairs{{"user.fields", testing::kUserFieldList}}));
}

// A POST names its target in the JSON body and a DELETE names it in the path. Following cats posts
// target_user_id "12" to /2/users/101/following, while unfollowing cats deletes
// /2/users/101/following/12 with no body.
TEST_F(UserCommands, RelationshipChangesSendOneSignedRequestPerUser) {
  for (const char* collection : {"following", "blocking", "muting"}) {
    const std::string path = std::string("/2/users/101/") + collection;
    // One registered answer serves repeated requests, so the rows that change two users need no
    // second one.
    fake.on_post(path, Reply::json(R"({"data": {"done": true}})"));
    for (const char* id : {"12", "34"}) {
      // The answer's data says false, yet the commands still confirm the change: having data
      // without errors is enough, whatever its members say.
      fake.on_delete(path + "/" + id, Reply::json(R"({"data": {"done": false}})"));
    }
  }
  // The own id first, then per user its look-up (app-only) and the change.
  struct Row {
    CommandCase command;
    std::vector<Json> bodies;  // of the changes; a DELETE sends none
  };
  // The id is expected as a JSON string, not as a number.
  const Json cats = {{"target_user_id", "12"}};
  const Json dogs = {{"target_user_id", "34"}};
  // Look-up and change alternate from user to user; the look-ups are not gathered first. That
  // order decides what has already been changed when a later user fails. Rows with one and with
  // two users also pin the singular and plural wording.
  const Row rows[] = {
      {{.words = {"follow", "@cats"},
        .out = "@alice is now following 1 more user.\n",
        .requests = Lines{"GET /2/users/me oauth", "GET /2/users/by/username/cats bearer",
                          "POST /2/users/101/following oauth"}},
       {cats}},
      {{.words = {"follow", "cats", "dogs"},
        .out = "@alice is now following 2 more users.\n",
        .requests =
            Lines{"GET /2/users/me oauth", "GET /2/users/by/username/cats bearer",
                  "POST /2/users/101/following oauth", "GET /2/users/by/username/dogs bearer",
                  "POST /2/users/101/following oauth"}},
       {cats, dogs}},
      {{.words = {"unfollow", "cats", "dogs"},
        .out = "@alice is no longer following 2 users.\n",
        .requests =
            Lines{"GET /2/users/me oauth", "GET /2/users/by/username/cats bearer",
                  "DELETE /2/users/101/following/12 oauth", "GET /2/users/by/username/dogs bearer",
                  "DELETE /2/users/101/following/34 oauth"}},
       {Json(), Json()}},
      {{.words = {"mute", "cats"},
        .out = "@alice muted 1 user.\n",
        .requests = Lines{"GET /2/users/me oauth", "GET /2/users/by/username/cats bearer",
                          "POST /2/users/101/muting oauth"}},
       {cats}},
      {{.words = {"delete", "mute", "cats", "dogs", "--force"},
        .out = "@alice unmuted 2 users.\n",
        .requests =
            Lines{"GET /2/users/me oauth", "GET /2/users/by/username/cats bearer",
                  "DELETE /2/users/101/muting/12 oauth", "GET /2/users/by/username/dogs bearer",
                  "DELETE /2/users/101/muting/34 oauth"}},
       {Json(), Json()}},
      {{.words = {"delete", "block", "@cats"},
        .out = "@alice unblocked 1 user.\n",
        .requests = Lines{"GET /2/users/me oauth", "GET /2/users/by/username/cats bearer",
                          "DELETE /2/users/101/blocking/12 oauth"}},
       {Json()}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    std::vector<Json> sent;
    for (const auto& request : fake.requests()) {
      // The own-id read and the look-ups are the GETs; what remains are the changes, in the order
      // they were sent.
      if (request.method == "GET") continue;
      // The target belongs in the body or the path, so a change must not carry it in the query as
      // well.
      EXPECT_TRUE(request.query.empty());
      // Empty text is not valid JSON, so a request without a body is noted as a default Json
      // instead of being parsed. It then equals the Json() that the DELETE rows expect.
      sent.push_back(request.body.empty() ? Json() : request.json());
    }
    EXPECT_EQ(sent, row.bodies);
  });
}

TEST_F(UserCommands, BlockTellsHowToUndoIt) {
  // The first answer names the user itself; the second does not.
  fake.on_post("/2/users/101/blocking",
               {Reply::json(R"({"screen_name": "Cats", "data": {"blocking": true}})"),
                Reply::json(R"({"data": {"blocking": true}})")});
  // The undo line prefers the name in the answer, so the typed @cats comes back as @Cats. The
  // second answer has none, so the typed dogs is used.
  VellOutcome run = vell.run({"block", "@cats", "dogs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "@alice blocked 2 users.\n\nRun `vell delete block @Cats @dogs` to unblock.\n");

  // Ids are used as typed: no look-up.
  fake.clear_requests();
  // Takes the place of the two answers above, so that neither change learns a screen name from the
  // service.
  fake.on_post("/2/users/101/blocking", Reply::json(R"({"data": {"blocking": true}})"));
  run = vell.run({"block", "--id", "12", "34"});
  EXPECT_EQ(run.out, "@alice blocked 2 users.\n\nRun `vell delete block @12 @34` to unblock.\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "POST /2/users/101/blocking oauth",
                   "POST /2/users/101/blocking oauth"}));
  // Counted from clear_requests: 0 is the own id, 1 the change for 12, and 2 the change for 34.
  EXPECT_EQ(fake.requests()[2].json(), (Json{{"target_user_id", "34"}}));
}

// Unlike the relationship changes, a report needs neither the own id nor a look-up: the name goes
// out as screen_name, or the id as user_id. No request fetches the active user's name, so the
// @alice in the confirmation does not come from the service.
TEST_F(UserCommands, ReportSpamNamesEachUserInTheQuery) {
  fake.on_post("/1.1/users/report_spam.json", Reply::json(R"({"id_str": "12"})"));
  struct Row {
    CommandCase command;
    Pairs queries;  // one pair a request
  };
  const Row rows[] = {
      {{.words = {"report_spam", "@cats"},
        .out = "@alice reported 1 user.\n",
        .requests = Lines{"POST /1.1/users/report_spam.json oauth"}},
       {{"screen_name", "cats"}}},
      {{.words = {"spam", "--id", "12", "34"},
        .out = "@alice reported 2 users.\n",
        .requests = Lines{"POST /1.1/users/report_spam.json oauth",
                          "POST /1.1/users/report_spam.json oauth"}},
       {{"user_id", "12"}, {"user_id", "34"}}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    const auto requests = fake.requests();
    // ASSERT and not EXPECT, because the loop below indexes row.queries by request and a surplus
    // request would read past its end. It leaves only this callback, so the remaining rows still
    // run.
    ASSERT_EQ(requests.size(), row.queries.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
      // The expected list holds exactly one pair, so an extra parameter fails too.
      EXPECT_EQ(requests[i].query, Pairs{row.queries[i]});
      EXPECT_EQ(requests[i].body, "");
    }
  });
}

// Changes are neither gathered into one step nor undone. The first failure ends the command, and
// what was sent before it stays in force.
TEST_F(UserCommands, AFailureOnTheThirdUserLeavesTwoChangedAndPrintsNothing) {
  for (const std::string id : {"1", "2", "3", "4", "5"}) {
    fake.on_get("/2/users/by/username/u" + id, user_answer(id, "u" + id));
  }
  // The answers are served in order, one for each POST: u1 and u2 succeed and u3 gets the 403.
  fake.on_post("/2/users/101/muting",
               {Reply::json(R"({"data": {"muting": true}})"),
                Reply::json(R"({"data": {"muting": true}})"), Reply::error(403, "Forbidden")});
  const VellOutcome run = vell.run({"mute", "u1", "u2", "u3", "u4", "u5"});
  EXPECT_EQ(run.status, 1);
  // The confirmation waits for the last user, so two changes that did succeed are not mentioned.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Forbidden\n");
  // Seven requests: the own id, then a look-up and a change for each of u1, u2 and u3. Nothing
  // about u4 or u5 may appear, not even a look-up.
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "GET /2/users/by/username/u1 bearer",
                   "POST /2/users/101/muting oauth", "GET /2/users/by/username/u2 bearer",
                   "POST /2/users/101/muting oauth", "GET /2/users/by/username/u3 bearer",
                   "POST /2/users/101/muting oauth"}));
}

// An HTTP status of 200 does not make a change succeed. Each command that changes or reports a
// user must look into the body, and a new one belongs in this table.
TEST_F(UserCommands, AChangeAnsweredWithErrorsOnlyIsTheServicesError) {
  // 200 with errors and no data: the change did not happen.
  const Reply refused = Reply::error(200, "Could not find user with id: [5555].");
  // The counterpart of refused: it has a data member, which lets the first of two users pass.
  const Reply done = Reply::json(R"({"data": {"done": true}})");
  struct Case {
    Lines words;  // the ids 12 and 5555 follow
    std::string method;
    std::string path;  // "{id}" stands for the user's id
  };
  const Case cases[] = {
      {{"follow"}, "POST", "/2/users/101/following"},
      {{"unfollow"}, "DELETE", "/2/users/101/following/{id}"},
      {{"block"}, "POST", "/2/users/101/blocking"},
      {{"delete", "block"}, "DELETE", "/2/users/101/blocking/{id}"},
      {{"mute"}, "POST", "/2/users/101/muting"},
      {{"delete", "mute"}, "DELETE", "/2/users/101/muting/{id}"},
      {{"report_spam"}, "POST", "/1.1/users/report_spam.json"},
  };
  for (const Case& c : cases) {
    const std::string command = c.words.size() == 1 ? c.words[0] : c.words[0] + " " + c.words[1];
    SCOPED_TRACE(command);
    // Puts the id in the place of the four characters "{id}": with 12, /2/users/101/blocking/{id}
    // becomes /2/users/101/blocking/12. A POST path has no such mark and comes back unchanged, so
    // the code below can call this for every row.
    const auto path_of = [&](const std::string& id) {
      std::string path = c.path;
      if (auto at = path.find("{id}"); at != std::string::npos) path.replace(at, 4, id);
      return path;
    };
    // The report's path holds no own id, so that command sends no request to /2/users/me.
    const bool own_id = c.words[0] != "report_spam";
    Lines words = c.words;
    // Typed ids skip the look-ups, which leaves only the own-id read and the changes to account
    // for.
    words.insert(words.end(), {"--id", "5555"});

    // One user: no confirmation, the service's message, status 1.
    fake.clear_requests();
    fake.on(c.method, path_of("5555"), refused);
    VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vell: Could not find user with id: [5555].\n");

    // Two users, the second refused: the first change was sent and stays
    // made, and nothing is confirmed.
    fake.clear_requests();
    // Each DELETE has a path of its own and so an answer of its own. The POSTs share one path, so
    // their two answers must be listed in the order of the typed ids, 12 and then 5555.
    if (c.path.find("{id}") != std::string::npos) {
      fake.on(c.method, path_of("12"), done).on(c.method, path_of("5555"), refused);
    } else {
      fake.on(c.method, c.path, {done, refused});
    }
    // Starts again from the bare command, since words still ends in the first run's --id 5555.
    words = c.words;
    words.insert(words.end(), {"--id", "12", "5555"});
    run = vell.run(words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vell: Could not find user with id: [5555].\n");
    Lines expected;
    // For mute this gives three lines, the own id and two POSTs; for report_spam it gives two.
    if (own_id) expected.push_back("GET /2/users/me oauth");
    expected.push_back(c.method + " " + path_of("12") + " oauth");
    expected.push_back(c.method + " " + path_of("5555") + " oauth");
    EXPECT_EQ(request_lines(fake.requests()), expected);
  }
}

// Control characters in a typed name must not reach the terminal raw, where ESC [2J would clear
// the screen. The request still has to carry the name's real bytes, so the path is percent-encoded
// while the message shows visible escapes.
TEST_F(UserCommands, DoesFollowShowsTheNamesEscaped) {
  // Each byte outside the unreserved set is encoded by itself: ESC becomes %1B and [ becomes %5B,
  // while the 2J after them stays as it is.
  fake.on_get("/2/users/by/username/ca%1B%5B2Jts", user_answer("12", "cats"))
      .on_get("/2/users/by/username/do%1B%5D0%3Bx%07gs%C2%9B", user_answer("34", "dogs"))
      .on_get("/2/users/12/following", users_page({"56"}));
  // A \x escape in a literal runs on for as long as hex digits follow. Each one here is ended by a
  // bracket, a g, a backslash or the closing quote; a letter from a to f in that place would
  // change the byte.
  const VellOutcome run = vell.run({"does_follow", "ca\x1b[2Jts", "do\x1b]0;x\x07gs\xC2\x9B"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The last character is U+009B, the two bytes C2 9B in UTF-8, and it is shown once by its code
  // point, as \x9b. The answer is No because cats follows only 56 and dogs is 34.
  EXPECT_EQ(run.err, "No, @ca\\x1b[2Jts does not follow @do\\x1b]0;x\\x07gs\\x9b.\n");
}

// A Yes goes to standard output with status 0, a No to standard error with status 1, so scripts
// can branch on the status alone.
TEST_F(UserCommands, DoesFollowAnswersYesOrNo) {
  // Two pages of the first user's followings, read from the start each time.
  const std::vector<Answer> followings = {
      {"GET",
       "/2/users/12/following",
       {Reply::json_value({{"data", {{{"id", "7"}}}}, {"meta", {{"next_token", "p2"}}}}),
        users_page({"34", "1010"})}}};
  // The first page holds 7 and the token p2, the second 34 and 1010. dogs is 34, so the Yes
  // depends on reading page two. In the last case 7 is already on page one, and both pages are
  // still read.
  const CommandCase cases[] = {
      {.words = {"does_follow", "@cats", "dogs"},
       .answers = followings,
       .out = "Yes, @cats follows @dogs.\n",
       .err = "",
       .requests =
           Lines{"GET /2/users/by/username/cats bearer", "GET /2/users/by/username/dogs bearer",
                 "GET /2/users/12/following bearer", "GET /2/users/12/following bearer"}},
      // One user: does it follow the active user, looked up by name even
      // under --id ("101" is not in the list; "1010" must not match it).
      {.words = {"df", "12", "--id"},
       .answers = followings,
       .status = 1,
       .out = "",
       .err = "No, @12 does not follow @alice.\n",
       .requests = Lines{"GET /2/users/by/username/alice bearer",
                         "GET /2/users/12/following bearer", "GET /2/users/12/following bearer"}},
      {.words = {"does_follow", "--id", "12", "7"},
       .answers = followings,
       .out = "Yes, @12 follows @7.\n",
       .err = "",
       .requests = Lines{"GET /2/users/12/following bearer", "GET /2/users/12/following bearer"}},
  };
  // The two page requests look alike in the expected lines. The query tells them apart: the last
  // one must carry the token p2 from the first page and repeat the other parameters.
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    EXPECT_EQ(fake.requests().back().query, (Pairs{{"max_results", "1000"},
                                                   {"user.fields", "id,username"},
                                                   {"pagination_token", "p2"}}));
  });
}

// A name that the service does not know ends every command at its look-up
// with the service's message; nothing is sent in its place.
TEST_F(UserCommands, AnUnknownUserIsAnError) {
  // The unknown name stands first in some rows and second in others, so that both look-ups of a
  // two-user command are reached. In the follow row cats comes after ghost and must not be looked
  // up or followed.
  const std::vector<Lines> commands = {
      {"whois", "ghost"},
      {"follow", "ghost", "cats"},
      {"unfollow", "ghost"},
      {"block", "ghost"},
      {"mute", "ghost"},
      {"delete", "block", "ghost"},
      {"delete", "mute", "ghost"},
      {"does_follow", "ghost"},
      {"does_follow", "cats", "ghost"},
      {"followers", "ghost"},
      {"followings", "ghost"},
      {"friends", "ghost"},
      {"leaders", "ghost"},
      {"groupies", "ghost"},
      {"followings_following", "ghost"},
      {"intersection", "cats", "ghost"},
  };
  // The requests are left out, and so not compared, because the number sent before the failing
  // look-up differs between commands; the callback checks the last one instead.
  const CommandCase failed = {
      .status = 1, .out = "", .err = "vell: Could not find user with username: [ghost].\n"};
  run_cases(fake, vell, cases_for(commands, failed), [&](const CommandCase&, const VellOutcome&) {
    const auto requests = fake.requests();
    // Calling back() on an empty vector is undefined behaviour, so the callback has to stop here
    // if nothing was sent.
    ASSERT_FALSE(requests.empty());
    // With the ghost look-up as the very last request, no change and no listing can have followed
    // it.
    EXPECT_EQ(request_lines({requests.back()}), Lines{"GET /2/users/by/username/ghost bearer"});
  });
}

// Without the authenticated account's id nothing is sent that would need it.
TEST_F(UserCommands, AnUnknownOwnIdIsAnErrorBeforeItIsUsed) {
  // The account is answered with its name but no id, so a check for a missing record alone would
  // let it through.
  fake.on_get("/2/users/me", Reply::json(R"({"data": {"username": "alice"}})"));
  const std::vector<Lines> commands = {
      {"muted"},
      {"follow", "cats"},
      {"unfollow", "cats"},
      {"block", "cats"},
      {"mute", "cats"},
      {"delete", "block", "cats"},
      {"delete", "mute", "cats"},
      {"followings_following", "cats"},
  };
  // Nothing is said about the requests here, since a command may look up cats before it finds that
  // the own id is missing.
  const CommandCase failed = {.status = 1,
                              .err = "vell: Could not find the authenticated user's id\n"};
  run_cases(fake, vell, cases_for(commands, failed), [&](const CommandCase&, const VellOutcome&) {
    for (const auto& request : fake.requests()) {
      // Reads may have gone out before the failure, but a change may not.
      EXPECT_EQ(request.method, "GET");
      // An empty id put into a path leaves two slashes in a row, as in /2/users//muting.
      EXPECT_EQ(request.path.find("//"), std::string::npos) << request.path;
    }
  });
}

// All arguments are checked before the first request goes out, so one bad value stops the whole
// command and no user is changed halfway.
TEST_F(UserCommands, BadUserArgumentsAreRefusedBeforeAnyRequest) {
  // The words are refused with the message, and nothing is sent.
  const auto refused = [](Lines words, const std::string& message) {
    // An empty Lines demands that nothing was sent, which is stricter than leaving the requests
    // out, as other tests do.
    return CommandCase{.words = std::move(words),
                       .status = 1,
                       .err = "vell: " + message + "\n",
                       .requests = Lines{}};
  };
  // In the first row 12 is a good id, yet it is not followed because cats is refused. A lone @ is
  // an empty name once the sign is stripped, but with --id nothing is stripped, so @12 is not a
  // number. The value 1,2 has to be caught here, since ids are joined with commas and it would
  // pass for two.
  const CommandCase cases[] = {
      refused({"follow", "--id", "12", "cats"}, "User id must be a number: 'cats'"),
      refused({"mute", "cats", "@"}, "Screen name must not be empty"),
      refused({"users", "--id", "1,2"}, "User id must be a number: '1,2'"),
      refused({"whois", ""}, "Screen name must not be empty"),
      refused({"report_spam", "--id", ""}, "User id must be a number: ''"),
      refused({"does_follow", "cats", "--id", "12"}, "User id must be a number: 'cats'"),
      refused({"followers", "--id", "@12"}, "User id must be a number: '@12'"),
      refused({"followings_following", "cats", ""}, "Screen name must not be empty"),
      refused({"intersection", "--id", "1", "2", "x"}, "User id must be a number: 'x'"),
  };
  run_cases(fake, vell, cases);

  // Too few arguments: the usage error, and nothing sent.
  const std::vector<Lines> too_few = {
      {"users"},        {"whois"},           {"follow"},
      {"unfollow"},     {"block"},           {"mute"},
      {"report_spam"},  {"does_follow"},     {"followings_following"},
      {"intersection"}, {"delete", "block"}, {"delete", "mute"}};
  // One expectation is applied to each word list. Only the start of the message is compared,
  // because what follows depends on the command.
  run_cases(fake, vell, cases_for(too_few, {.status = 1, .requests = Lines{}}),
            [](const CommandCase&, const VellOutcome& run) {
              EXPECT_TRUE(run.err.starts_with("vell: Missing required argument for command "))
                  << run.err;
            });
}

// The built program: a typed id that holds a status head is the user's own
// slip, shown as typed, with no hint of the service's limits after it.
TEST_F(UserCommands, ATypedIdThatLooksLikeAStatusGetsNoHint) {
  // 429 is the HTTP status for too many requests, so these texts resemble the start of a
  // rate-limit failure although no answer was ever received.
  for (const char* id : {"429:", "403:429:", "429: Too Many Requests"}) {
    SCOPED_TRACE(id);
    fake.clear_requests();
    ProcessRun run;
    // This binary takes the service's address from VELL_LOOPBACK_BASE, set below, so the separate
    // process talks to the fake service. The argv list starts with the program's name, as a
    // process expects.
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", vell.settings_path(), "follow", "--id", id};
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()}};
    const ProcessResult result = run_process(run);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    // The comparison covers all of standard error, so any hint printed after this line would fail
    // it. The std::string is needed because a literal and a char pointer cannot be added.
    EXPECT_EQ(result.err, "vell: User id must be a number: '" + std::string(id) + "'\n");
    EXPECT_TRUE(fake.requests().empty());
  }
}

// Here the text is a valid name, so it does reach the service, with its colon encoded as 429%3A in
// the path. The message must show the typed 429: and not the encoded form.
TEST_F(UserCommands, ATypedNameTheServiceDoesNotKnowGetsNoHint) {
  // The service answers without a user: the error quotes what was typed,
  // and no rate-limit hint follows, whatever it holds.
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/429%3A", Reply::json("{}"));
  const CommandCase cases[] = {
      {.words = {"whois", "429:"},
       .status = 1,
       .out = "",
       .err = "vell: Could not find user '429:'\n"},
      {.words = {"follow", "429:"},
       .status = 1,
       .out = "",
       .err = "vell: Could not find user '429:'\n"},
  };
  // Both commands end in the same message, though follow reads the own id before its look-up.
  run_cases(fake, vell, cases);
}

// Names go into a path as one encoded segment, so '/', '%' and ".." cannot
// reach another endpoint.
TEST_F(UserCommands, NamesStayInTheirPathSegment) {
  // The fake service has no answers for these names, so each command fails with status 1; what
  // counts is the path it asked for. In 50% the percent sign itself becomes %25, since left bare
  // it could be read as the start of an escape.
  const CommandCase cases[] = {
      {.words = {"follow", "a/../../1.1/x"},
       .status = 1,
       .requests =
           Lines{"GET /2/users/me oauth", "GET /2/users/by/username/a%2F..%2F..%2F1.1%2Fx bearer"}},
      {.words = {"follow", "50%"},
       .status = 1,
       .requests = Lines{"GET /2/users/me oauth", "GET /2/users/by/username/50%25 bearer"}},
      {.words = {"follow", ".."},
       .status = 1,
       .requests = Lines{"GET /2/users/me oauth", "GET /2/users/by/username/%2E%2E bearer"}},
  };
  run_cases(fake, vell, cases);
}

}  // namespace
}  // namespace vell
