// The user commands end to end: look-ups, relationship changes, reporting
// and `does_follow`, with their requests, confirmations and failures.
#include <gtest/gtest.h>

#include "support/answers.h"
#include "support/fake_service.h"
#include "support/golden.h"
#include "support/standard_fields.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::kUserLookupFields;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::user_answer;
using testing::VellOutcome;
using testing::VellSession;
using testing::with_user_lookup_fields;

using Lines = std::vector<std::string>;

Reply ids_page(const std::vector<std::string>& ids) {
  Json data = Json::array();
  for (const auto& id : ids) data.push_back({{"id", id}, {"username", "u" + id}});
  return Reply::json_value({{"data", data}});
}

const Reply kNotFound = Reply::json(
    R"({"errors": [{"title": "Not Found Error", "detail": "Could not find user with username: [ghost]."}]})");

class UserCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/cats", user_answer("12", "cats"))
        .on_get("/2/users/by/username/dogs", user_answer("34", "dogs"))
        .on_get("/2/users/by/username/alice", user_answer("101", "alice"))
        .on_get("/2/users/by/username/ghost", kNotFound);
  }

  FakeService fake;
  VellSession vell{fake};
};

TEST_F(UserCommands, UsersIsOneAppOnlyReadOfAllTheUsers) {
  fake.on_get("/2/users/by", Reply::fixture("v2_users.json"))
      .on_get("/2/users", Reply::fixture("v2_users.json"));
  const std::tuple<Lines, std::string, Pairs> cases[] = {
      {{"users", "@cats", "@@dogs"}, "/2/users/by", {{"usernames", "cats,dogs"}}},
      {{"stats", "1", "2", "--id"}, "/2/users", {{"ids", "1,2"}}},
  };
  for (const auto& [words, path, first] : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "alice\nbob\n");
    EXPECT_EQ(request_lines(fake.requests()), (Lines{"GET " + path + " bearer"}));
    EXPECT_EQ(fake.requests()[0].query, with_user_lookup_fields(first));
  }
  // Nobody found: the service's message, not an empty listing.
  fake.on_get("/2/users/by", kNotFound);
  const VellOutcome run = vell.run({"users", "ghost"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vell: Could not find user with username: [ghost].\n");
}

TEST_F(UserCommands, WhoisAndWhoamiShowOneUser) {
  fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101", Reply::fixture("v2_user.json"));
  const std::pair<Lines, std::string> cases[] = {
      {{"whois", "@alice"}, "GET /2/users/by/username/alice bearer"},
      {{"user", "101", "--id"}, "GET /2/users/101 bearer"},
      {{"whoami"}, "GET /2/users/me oauth"},
  };
  for (const auto& [words, line] : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 0) << run.err;
    testing::expect_golden("user_v2_rows.txt", run.out);
    EXPECT_EQ(request_lines(fake.requests()), Lines{line});
    EXPECT_EQ(fake.requests()[0].query, kUserLookupFields);
  }
}

TEST_F(UserCommands, MutedListsTheOwnMutedAccountsWhateverTheArguments) {
  fake.on_get("/2/users/101/muting", Reply::fixture("v2_users.json"));
  const VellOutcome run = vell.run({"muted", "bob", "--reverse"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "bob\nalice\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "GET /2/users/101/muting oauth"}));
  EXPECT_EQ(fake.requests()[1].query, (Pairs{{"user.fields", testing::kUserFieldList}}));
}

TEST_F(UserCommands, RelationshipChangesSendOneSignedRequestPerUser) {
  for (const char* collection : {"following", "blocking", "muting"}) {
    const std::string path = std::string("/2/users/101/") + collection;
    fake.on_post(path, Reply::json(R"({"data": {"done": true}})"));
    for (const char* id : {"12", "34"}) {
      fake.on_delete(path + "/" + id, Reply::json(R"({"data": {"done": false}})"));
    }
  }
  struct Case {
    Lines words;
    std::string method;  // each user's request after its look-up
    std::string path;    // "{id}" stands for the user's id
    std::string out;
  };
  const Case cases[] = {
      {{"follow", "@cats"},
       "POST",
       "/2/users/101/following",
       "@alice is now following 1 more user.\n"},
      {{"follow", "cats", "dogs"},
       "POST",
       "/2/users/101/following",
       "@alice is now following 2 more users.\n"},
      {{"unfollow", "cats", "dogs"},
       "DELETE",
       "/2/users/101/following/{id}",
       "@alice is no longer following 2 users.\n"},
      {{"mute", "cats"}, "POST", "/2/users/101/muting", "@alice muted 1 user.\n"},
      {{"delete", "mute", "cats", "dogs", "--force"},
       "DELETE",
       "/2/users/101/muting/{id}",
       "@alice unmuted 2 users.\n"},
      {{"delete", "block", "@cats"},
       "DELETE",
       "/2/users/101/blocking/{id}",
       "@alice unblocked 1 user.\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    // The own id first, then per user its look-up (app-only) and the change.
    Lines expected{"GET /2/users/me oauth"};
    std::vector<Json> bodies;
    for (std::size_t i = c.words[0] == "delete" ? 2 : 1; i < c.words.size(); ++i) {
      if (c.words[i].starts_with("--")) continue;
      const std::string name = c.words[i].substr(c.words[i].find_first_not_of('@'));
      const std::string id = name == "cats" ? "12" : "34";
      expected.push_back("GET /2/users/by/username/" + name + " bearer");
      std::string path = c.path;
      if (auto at = path.find("{id}"); at != std::string::npos) path.replace(at, 4, id);
      expected.push_back(c.method + " " + path + " oauth");
      bodies.push_back(c.method == "POST" ? Json{{"target_user_id", id}} : Json());
    }
    EXPECT_EQ(request_lines(fake.requests()), expected) << c.words[0];
    std::vector<Json> sent;
    for (const auto& request : fake.requests()) {
      if (request.method == "GET") continue;
      EXPECT_TRUE(request.query.empty());
      sent.push_back(request.body.empty() ? Json() : request.json());
    }
    EXPECT_EQ(sent, bodies) << c.words[0];
  }
}

TEST_F(UserCommands, BlockTellsHowToUndoIt) {
  // The first answer names the user itself; the second does not.
  fake.on_post("/2/users/101/blocking",
               {Reply::json(R"({"screen_name": "Cats", "data": {"blocking": true}})"),
                Reply::json(R"({"data": {"blocking": true}})")});
  VellOutcome run = vell.run({"block", "@cats", "dogs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "@alice blocked 2 users.\n\nRun `vell delete block @Cats @dogs` to unblock.\n");

  // Ids are used as typed: no look-up.
  fake.clear_requests();
  fake.on_post("/2/users/101/blocking", Reply::json(R"({"data": {"blocking": true}})"));
  run = vell.run({"block", "--id", "12", "34"});
  EXPECT_EQ(run.out, "@alice blocked 2 users.\n\nRun `vell delete block @12 @34` to unblock.\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "POST /2/users/101/blocking oauth",
                   "POST /2/users/101/blocking oauth"}));
  EXPECT_EQ(fake.requests()[2].json(), (Json{{"target_user_id", "34"}}));
}

TEST_F(UserCommands, ReportSpamNamesEachUserInTheQuery) {
  fake.on_post("/1.1/users/report_spam.json", Reply::json(R"({"id_str": "12"})"));
  const std::tuple<Lines, Pairs, std::string> cases[] = {
      {{"report_spam", "@cats"}, {{"screen_name", "cats"}}, "@alice reported 1 user.\n"},
      {{"spam", "--id", "12", "34"},
       {{"user_id", "12"}, {"user_id", "34"}},
       "@alice reported 2 users.\n"},
  };
  for (const auto& [words, queries, out] : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, out);
    const auto requests = fake.requests();
    ASSERT_EQ(requests.size(), queries.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
      EXPECT_EQ(request_lines({requests[i]}), Lines{"POST /1.1/users/report_spam.json oauth"});
      EXPECT_EQ(requests[i].query, Pairs{queries[i]});
      EXPECT_EQ(requests[i].body, "");
    }
  }
}

TEST_F(UserCommands, AFailureOnTheThirdUserLeavesTwoChangedAndPrintsNothing) {
  for (const std::string id : {"1", "2", "3", "4", "5"}) {
    fake.on_get("/2/users/by/username/u" + id, user_answer(id, "u" + id));
  }
  fake.on_post("/2/users/101/muting",
               {Reply::json(R"({"data": {"muting": true}})"),
                Reply::json(R"({"data": {"muting": true}})"), Reply::error(403, "Forbidden")});
  const VellOutcome run = vell.run({"mute", "u1", "u2", "u3", "u4", "u5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Forbidden\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "GET /2/users/by/username/u1 bearer",
                   "POST /2/users/101/muting oauth", "GET /2/users/by/username/u2 bearer",
                   "POST /2/users/101/muting oauth", "GET /2/users/by/username/u3 bearer",
                   "POST /2/users/101/muting oauth"}));
}

TEST_F(UserCommands, AChangeAnsweredWithErrorsOnlyIsTheServicesError) {
  // 200 with errors and no data: the change did not happen.
  const Reply refused = Reply::error(200, "Could not find user with id: [5555].");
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
    const auto path_of = [&](const std::string& id) {
      std::string path = c.path;
      if (auto at = path.find("{id}"); at != std::string::npos) path.replace(at, 4, id);
      return path;
    };
    const bool own_id = c.words[0] != "report_spam";
    Lines words = c.words;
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
    if (c.path.find("{id}") != std::string::npos) {
      fake.on(c.method, path_of("12"), done).on(c.method, path_of("5555"), refused);
    } else {
      fake.on(c.method, c.path, {done, refused});
    }
    words = c.words;
    words.insert(words.end(), {"--id", "12", "5555"});
    run = vell.run(words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vell: Could not find user with id: [5555].\n");
    Lines expected;
    if (own_id) expected.push_back("GET /2/users/me oauth");
    expected.push_back(c.method + " " + path_of("12") + " oauth");
    expected.push_back(c.method + " " + path_of("5555") + " oauth");
    EXPECT_EQ(request_lines(fake.requests()), expected);
  }
}

TEST_F(UserCommands, DoesFollowShowsTheNamesEscaped) {
  fake.on_get("/2/users/by/username/ca%1B%5B2Jts", user_answer("12", "cats"))
      .on_get("/2/users/by/username/do%1B%5D0%3Bx%07gs%C2%9B", user_answer("34", "dogs"))
      .on_get("/2/users/12/following", ids_page({"56"}));
  const VellOutcome run = vell.run({"does_follow", "ca\x1b[2Jts", "do\x1b]0;x\x07gs\xC2\x9B"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "No, @ca\\x1b[2Jts does not follow @do\\x1b]0;x\\x07gs\\x9b.\n");
}

TEST_F(UserCommands, DoesFollowAnswersYesOrNo) {
  struct Case {
    Lines words;
    Lines lookups;
    int status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"does_follow", "@cats", "dogs"},
       {"GET /2/users/by/username/cats bearer", "GET /2/users/by/username/dogs bearer"},
       0,
       "Yes, @cats follows @dogs.\n",
       ""},
      // One user: does it follow the active user, looked up by name even
      // under --id ("101" is not in the list; "1010" must not match it).
      {{"df", "12", "--id"},
       {"GET /2/users/by/username/alice bearer"},
       1,
       "",
       "No, @12 does not follow @alice.\n"},
      {{"does_follow", "--id", "12", "7"}, {}, 0, "Yes, @12 follows @7.\n", ""},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    fake.on_get("/2/users/12/following",
                {Reply::json_value({{"data", {{{"id", "7"}}}}, {"meta", {{"next_token", "p2"}}}}),
                 ids_page({"34", "1010"})});
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, c.status) << c.words[1];
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    Lines expected = c.lookups;
    expected.insert(expected.end(), 2, "GET /2/users/12/following bearer");
    EXPECT_EQ(request_lines(fake.requests()), expected);
    EXPECT_EQ(fake.requests().back().query, (Pairs{{"max_results", "1000"},
                                                   {"user.fields", "id,username"},
                                                   {"pagination_token", "p2"}}));
  }
}

// A name that the service does not know ends every command at its look-up
// with the service's message; nothing is sent in its place.
TEST_F(UserCommands, AnUnknownUserIsAnError) {
  const Lines commands[] = {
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
  for (const Lines& words : commands) {
    fake.clear_requests();
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vell: Could not find user with username: [ghost].\n") << words[0];
    const auto requests = fake.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(request_lines({requests.back()}), Lines{"GET /2/users/by/username/ghost bearer"})
        << words[0];
  }
}

// Without the authenticated account's id nothing is sent that would need it.
TEST_F(UserCommands, AnUnknownOwnIdIsAnErrorBeforeItIsUsed) {
  fake.on_get("/2/users/me", Reply::json(R"({"data": {"username": "alice"}})"));
  const Lines commands[] = {
      {"muted"},
      {"follow", "cats"},
      {"unfollow", "cats"},
      {"block", "cats"},
      {"mute", "cats"},
      {"delete", "block", "cats"},
      {"delete", "mute", "cats"},
      {"followings_following", "cats"},
  };
  for (const Lines& words : commands) {
    fake.clear_requests();
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.err, "vell: Could not find the authenticated user's id\n") << words[0];
    for (const auto& request : fake.requests()) {
      EXPECT_EQ(request.method, "GET") << words[0];
      EXPECT_EQ(request.path.find("//"), std::string::npos) << request.path;
    }
  }
}

TEST_F(UserCommands, BadUserArgumentsAreRefusedBeforeAnyRequest) {
  const std::pair<Lines, std::string> cases[] = {
      {{"follow", "--id", "12", "cats"}, "User id must be a number: 'cats'"},
      {{"mute", "cats", "@"}, "Screen name must not be empty"},
      {{"users", "--id", "1,2"}, "User id must be a number: '1,2'"},
      {{"whois", ""}, "Screen name must not be empty"},
      {{"report_spam", "--id", ""}, "User id must be a number: ''"},
      {{"does_follow", "cats", "--id", "12"}, "User id must be a number: 'cats'"},
      {{"followers", "--id", "@12"}, "User id must be a number: '@12'"},
      {{"followings_following", "cats", ""}, "Screen name must not be empty"},
      {{"intersection", "--id", "1", "2", "x"}, "User id must be a number: 'x'"},
  };
  for (const auto& [words, error] : cases) {
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_EQ(run.err, "vell: " + error + "\n");
  }
  EXPECT_TRUE(fake.requests().empty());

  // Too few arguments: the usage error, and nothing sent.
  for (const Lines& words :
       {Lines{"users"}, Lines{"whois"}, Lines{"follow"}, Lines{"unfollow"}, Lines{"block"},
        Lines{"mute"}, Lines{"report_spam"}, Lines{"does_follow"}, Lines{"followings_following"},
        Lines{"intersection"}, Lines{"delete", "block"}, Lines{"delete", "mute"}}) {
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 1) << words.back();
    EXPECT_TRUE(run.err.starts_with("vell: Missing required argument for command ")) << run.err;
  }
  EXPECT_TRUE(fake.requests().empty());
}

// Names go into a path as one encoded segment, so '/', '%' and ".." cannot
// reach another endpoint.
TEST_F(UserCommands, NamesStayInTheirPathSegment) {
  const std::pair<std::string, std::string> names[] = {
      {"a/../../1.1/x", "/2/users/by/username/a%2F..%2F..%2F1.1%2Fx"},
      {"50%", "/2/users/by/username/50%25"},
      {"..", "/2/users/by/username/%2E%2E"},
  };
  for (const auto& [name, path] : names) {
    fake.clear_requests();
    const VellOutcome run = vell.run({"follow", name});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(request_lines(fake.requests()),
              (Lines{"GET /2/users/me oauth", "GET " + path + " bearer"}));
  }
}

}  // namespace
}  // namespace vell
