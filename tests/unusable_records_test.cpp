// Look-ups that the service answers without a usable record: a user or a
// list owner without an id, no list of the typed name among the owner's, a
// post without an author. On every command path that looks one up, the run
// ends with "Could not find ...", status 1, nothing on standard output and
// no request after the look-up: the typed text never goes on in the id's
// place, nor does an empty name in the author's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::CommandCase;
using testing::FakeService;
using testing::ProcessResult;
using testing::ProcessRun;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::user_answer;
using testing::VellSession;

using Lines = std::vector<std::string>;

const std::string kMe = "GET /2/users/me oauth";
const std::string kAlice = "GET /2/users/by/username/alice bearer";
const std::string kBob = "GET /2/users/by/username/bob bearer";
const std::string kUser5 = "GET /2/users/by/username/user5 bearer";
const std::string kAlicesLists = "GET /2/users/101/owned_lists bearer";
const std::string kBobsLists = "GET /2/users/102/owned_lists bearer";

// User records that hold no usable id.
const char* const kUsersWithoutId[] = {
    R"({"data": {}})",
    R"({"data": {"username": "user5", "name": "Five"}})",
    R"({"data": {"id": "", "username": "user5"}})",
    R"({"data": {"id": true, "username": "user5"}})",
    R"({"data": {"id": " ", "username": "user5"}})",
    R"({"data": {"id": -5, "username": "user5"}})",
};

class UnusableRecords : public ::testing::Test {
 protected:
  UnusableRecords() {
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/alice", user_answer("101", "alice"))
        .on_get("/2/users/by/username/bob", user_answer("102", "bob"))
        .on_get("/2/users/101/owned_lists",
                Reply::json(R"({"data": [{"id": "7001", "name": "Friends"}, {"name": "Noid"},
                                         {"id": true, "name": "Flag"}, {"id": "", "name": "Blank"}]})"))
        .on_get("/2/users/102/owned_lists",
                Reply::json(R"({"data": [{"id": "7002", "name": "Stuff"}]})"));
  }

  FakeService fake;
  VellSession vell{fake};
};

// A path that looks up `user` (answered with each record without an id) and
// the requests it sends up to that look-up.
struct UserPath {
  Lines words;
  std::string user;
  Lines requests;
};

TEST_F(UnusableRecords, AUserWithoutAnIdIsNotFoundOnEveryPath) {
  const UserPath paths[] = {
      // Changes: the own id, then the user's.
      {{"follow", "user5"}, "user5", {kMe, kUser5}},
      {{"unfollow", "@user5"}, "user5", {kMe, kUser5}},
      {{"block", "user5"}, "user5", {kMe, kUser5}},
      {{"mute", "user5"}, "user5", {kMe, kUser5}},
      {{"delete", "block", "user5"}, "user5", {kMe, kUser5}},
      {{"delete", "mute", "user5"}, "user5", {kMe, kUser5}},
      {{"dm", "user5", "hi"}, "user5", {kUser5}},
      {{"dm", "2005", "hi"}, "2005", {"GET /2/users/by/username/2005 bearer"}},
      {{"list", "add", "Friends", "user5"}, "user5", {kAlice, kAlicesLists, kUser5}},
      {{"list", "remove", "Friends", "user5"}, "user5", {kAlice, kAlicesLists, kUser5}},
      // Yes/no checks: never a "No" about somebody not found.
      {{"does_follow", "user5"}, "user5", {kUser5}},
      {{"does_follow", "bob", "user5"}, "user5", {kBob, kUser5}},
      {{"does_follow", "bob"}, "alice", {kBob, kAlice}},
      {{"does_contain", "Friends", "user5"}, "user5", {kAlice, kAlicesLists, kUser5}},
      // Follow graphs, of a typed user and of the active one.
      {{"followers", "user5"}, "user5", {kUser5}},
      {{"followers"}, "alice", {kAlice}},
      {{"followings", "user5"}, "user5", {kUser5}},
      {{"followings"}, "alice", {kAlice}},
      {{"friends", "user5"}, "user5", {kUser5}},
      {{"friends"}, "alice", {kAlice}},
      {{"leaders", "user5"}, "user5", {kUser5}},
      {{"leaders"}, "alice", {kAlice}},
      {{"groupies", "user5"}, "user5", {kUser5}},
      {{"groupies"}, "alice", {kAlice}},
      {{"followings_following", "user5"}, "user5", {kUser5}},
      {{"followings_following", "bob", "user5"}, "user5", {kBob, kUser5}},
      {{"intersection", "user5"}, "user5", {kUser5}},
      {{"intersection", "bob", "user5"}, "user5", {kBob, kUser5}},
      {{"intersection", "bob"}, "alice", {kBob, kAlice}},
      // Reads of a user's posts and lists.
      {{"timeline", "user5"}, "user5", {kUser5}},
      {{"favorites", "user5"}, "user5", {kUser5}},
      {{"favorites"}, "alice", {kAlice}},
      {{"retweets", "user5"}, "user5", {kUser5}},
      {{"lists", "user5"}, "user5", {kUser5}},
      {{"lists"}, "alice", {kAlice}},
      {{"search", "timeline", "user5", "cats"}, "user5", {kUser5}},
      {{"search", "favorites", "user5", "cats"}, "user5", {kUser5}},
      {{"search", "favorites", "cats"}, "alice", {kAlice}},
      {{"search", "retweets", "user5", "cats"}, "user5", {kUser5}},
  };
  std::vector<CommandCase> cases;
  for (const UserPath& path : paths) {
    for (const char* body : kUsersWithoutId) {
      std::string name;
      for (const std::string& word : path.words) name += word + " ";
      cases.push_back(
          {.name = name + "answered " + body,
           .words = path.words,
           .answers = {{"GET", "/2/users/by/username/" + path.user, {Reply::json(body)}}},
           .status = 1,
           .out = "",
           .err = "vell: Could not find user '" + path.user + "'\n",
           .requests = path.requests});
    }
  }
  run_cases(fake, vell, cases);
}

TEST_F(UnusableRecords, AListWithoutAnIdIsNotFoundOnEveryPath) {
  // Each path with LIST in the list's place; the list is found first.
  const Lines paths[] = {
      {"list", "information", "LIST"}, {"list", "members", "LIST"},
      {"list", "timeline", "LIST"},    {"search", "list", "LIST", "cats"},
      {"stream", "list", "LIST"},      {"does_contain", "LIST", "bob"},
      {"list", "add", "LIST", "bob"},  {"list", "remove", "LIST", "bob"},
      {"delete", "list", "LIST"},
  };
  const Answer alice_without_id = {
      "GET", "/2/users/by/username/alice", {Reply::json(R"({"data": {}})")}};
  const Answer user5_without_id = {
      "GET", "/2/users/by/username/user5", {Reply::json(R"({"data": {"username": "user5"}})")}};
  struct Way {
    const char* list;
    std::vector<Answer> answers;
    const char* err;
    Lines requests;
  };
  const Way ways[] = {
      // The owner's record holds no id, typed or the active user.
      {"user5/Friends", {user5_without_id}, "vell: Could not find user 'user5'\n", {kUser5}},
      {"Friends", {alice_without_id}, "vell: Could not find user 'alice'\n", {kAlice}},
      // The owner's lists hold no list of that name, or the one of that name
      // has no id.
      {"Nothing", {}, "vell: Could not find list 'Nothing'\n", {kAlice, kAlicesLists}},
      {"@alice/friends-list",
       {},
       "vell: Could not find list '@alice/friends-list'\n",
       {kAlice, kAlicesLists}},
      {"bob/Friends", {}, "vell: Could not find list 'bob/Friends'\n", {kBob, kBobsLists}},
      {"noid", {}, "vell: Could not find list 'noid'\n", {kAlice, kAlicesLists}},
      {"flag", {}, "vell: Could not find list 'flag'\n", {kAlice, kAlicesLists}},
      {"Blank", {}, "vell: Could not find list 'Blank'\n", {kAlice, kAlicesLists}},
  };
  std::vector<CommandCase> cases;
  for (const Lines& path : paths) {
    for (const Way& way : ways) {
      Lines words = path;
      std::string name;
      for (std::string& word : words) {
        if (word == "LIST") word = way.list;
        name += word + " ";
      }
      cases.push_back({.name = name,
                       .words = words,
                       .answers = way.answers,
                       .status = 1,
                       .out = "",
                       .err = way.err,
                       .requests = way.requests});
    }
  }
  run_cases(fake, vell, cases);
}

TEST_F(UnusableRecords, AReplyToAPostWithoutAnAuthorIsNotSent) {
  std::vector<CommandCase> cases;
  for (const char* body : {R"({"data": {}})", R"({"data": {"id": "5", "text": "hi @bob"}})"}) {
    for (const Lines& words : {Lines{"reply", "5", "hi"}, Lines{"reply", "5", "hi", "--all"}}) {
      cases.push_back({.name = words.back() + " answered " + body,
                       .words = words,
                       .answers = {{"GET", "/2/tweets/5", {Reply::json(body)}}},
                       .status = 1,
                       .out = "",
                       .err = "vell: Could not find the author of tweet 5\n",
                       .requests = Lines{"GET /2/tweets/5 bearer"}});
    }
  }
  run_cases(fake, vell, cases);
}

// The built program, as a process of its own: the same ends for the changes
// that sent the typed text on.
TEST_F(UnusableRecords, TheBuiltProgramSendsNoChange) {
  fake.on_get("/2/users/by/username/user5", Reply::json(R"({"data": {}})"))
      .on_get("/2/users/by/username/2005", Reply::json(R"({"data": {}})"))
      .on_get("/2/tweets/5", Reply::json(R"({"data": {}})"));
  struct Row {
    Lines words;
    std::string err;
    Lines requests;
  };
  const Row rows[] = {
      {{"dm", "2005", "hi"},
       "vell: Could not find user '2005'\n",
       {"GET /2/users/by/username/2005 bearer"}},
      {{"list", "remove", "Friends", "user5"},
       "vell: Could not find user 'user5'\n",
       {kAlice, kAlicesLists, kUser5}},
      {{"delete", "list", "Nothing"},
       "vell: Could not find list 'Nothing'\n",
       {kAlice, kAlicesLists}},
      {{"reply", "5", "hi"},
       "vell: Could not find the author of tweet 5\n",
       {"GET /2/tweets/5 bearer"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.err);
    fake.clear_requests();
    ProcessRun run;
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", vell.settings_path()};
    run.argv.insert(run.argv.end(), row.words.begin(), row.words.end());
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()}};
    const ProcessResult result = run_process(run);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(request_lines(fake.requests()), row.requests);
  }
}

}  // namespace
}  // namespace vell
