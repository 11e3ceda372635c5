// The list commands end to end: a list typed as [owner/]list or as an id,
// the owner's lists read to find it, the requests in their order, the printed
// listings and details, the confirmations and the yes/no answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/compact_id_set.h"
#include "runner/run_command.h"
#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/standard_fields.h"
#include "support/test_backend.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::cases_for;
using testing::CommandCase;
using testing::FakeService;
using testing::Pairs;
using testing::post_page;
using testing::RecordedRequest;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::user_answer;
using testing::users_page;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

// The road to a list of alice's: her look-up, then her lists.
const Lines kFindAlicesList = {"GET /2/users/by/username/alice bearer",
                               "GET /2/users/101/owned_lists bearer"};

Lines then(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

Reply not_found(const std::string& detail) {
  return Reply::json_value(
      {{"errors", {{{"detail", detail}, {"title", "Not Found Error"}, {"type", "x"}}}}});
}

class ListCommands : public ::testing::Test {
 protected:
  ListCommands() {
    fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/bob", user_answer("102", "bob"))
        .on_get("/2/users/101/owned_lists", Reply::fixture("lists_owned.json"));
  }

  VellOutcome run(const Lines& words) {
    fake.clear_requests();
    return vell.run(words);
  }

  // The runner alone, for what the command line never hands it.
  struct RunnerOutcome {
    Expected<int, CliError> status;
    std::string out;
    std::string err;
  };
  RunnerOutcome run_path(const Lines& path, const Lines& args, bool ids = false) {
    fake.clear_requests();
    ParsedOptions options;
    if (ids) options.set_flag("id", true);
    StringOutputStream out;
    StringOutputStream err;
    StringInputStream in("");
    Console console{out, err, in};
    auto status = run_command(path, options, args, vell.settings_path(), fake.bases(), console,
                              system_clock(), &backend);
    return {std::move(status), out.text(), err.text()};
  }

  FakeService fake;
  VellSession vell{fake};
  HttpBackend backend = testing::backend_for(fake, std::string(testing::kSessionBearer));
};

TEST_F(ListCommands, ListsInEachLayout) {
  const CommandCase cases[] = {
      {.words = {"lists"},
       .out = "@alice/Cats & Pets\n@alice/pets\n",
       .err = "",
       .requests = kFindAlicesList},
      {.words = {"lists", "--csv", "--long", "--sort", "members"},
       .out = "ID,Created at,Screen name,Slug,Members,Subscribers,Mode,Description\n"
              "7002,2021-01-01 00:00:00 +0000,alice,pets,2,0,private,\n"
              "7001,2024-06-28 00:00:00 +0000,alice,Cats & Pets,1234,5,public,\"Whiskers, paws\"\n",
       .err = "",
       .requests = kFindAlicesList},
      {.words = {"lists", "--long", "--relative-dates", "--reverse"},
       .out = "ID    Created at   Screen name  Slug         "
              "Members  Subscribers  Mode     Description   \n"
              "7002  3 years ago  @alice       pets         "
              "2        0            private                \n"
              "7001  3 days ago   @alice       Cats & Pets  "
              "1234     5            public   Whiskers, paws\n",
       .err = "",
       .requests = kFindAlicesList},
  };
  run_cases(fake, vell, cases);
  const RecordedRequest read = fake.requests().back();
  EXPECT_EQ(read.query, (Pairs{{"max_results", "100"},
                               {"list.fields", testing::kListFieldList},
                               {"expansions", "owner_id"},
                               {"user.fields", testing::kUserFieldList}}));
}

TEST_F(ListCommands, ListsOfWhomever) {
  fake.on_get("/2/users/102/owned_lists", Reply::json(R"({"meta": {"result_count": 0}})"));
  const CommandCase cases[] = {
      {.words = {"lists", "@bob"},
       .requests =
           Lines{"GET /2/users/by/username/bob bearer", "GET /2/users/102/owned_lists bearer"}},
      {.words = {"lists", "102", "--id"}, .requests = Lines{"GET /2/users/102/owned_lists bearer"}},
      // `id` speaks of a typed user: the active user is still found by name.
      {.words = {"lists", "--id", "--csv"}, .requests = kFindAlicesList},
  };
  run_cases(fake, vell, cases);
  // No lists: nothing at all, not even the CSV heading.
  EXPECT_EQ(run({"lists", "bob", "--csv"}).out, "");
  // A data member that is not a list holds none, as for posts: no "@/" line
  // of a list rebuilt from nothing.
  fake.on_get("/2/users/102/owned_lists", Reply::json(R"({"data": "x"})"));
  const VellOutcome not_a_list = run({"lists", "bob"});
  EXPECT_EQ(not_a_list.status, 0);
  EXPECT_EQ(not_a_list.out, "");
  EXPECT_EQ(not_a_list.err, "");
}

TEST_F(ListCommands, ListInformationInEachLayout) {
  fake.on_get("/2/lists/7001", Reply::fixture("lists_information.json"));
  const std::string url = fake.url() + "/i/lists/7001";
  const Lines read = then(kFindAlicesList, {"GET /2/lists/7001 bearer"});
  const CommandCase cases[] = {
      {.words = {"list", "information", "Cats & Pets"},
       .out = "ID: 7001\n"
              "Description: Whiskers, paws\n"
              "Slug: Cats & Pets\n"
              "Screen name: @alice\n"
              "Created at: Jun 28 02:00\n"
              "Members: 1,234\n"
              "Subscribers: 5\n"
              "Status: Not following\n"
              "Mode: public\n"
              "URL: " +
              url + "\n",
       .requests = read},
      {.words = {"list", "details", "@alice/cats-pets", "--csv"},
       .out = "ID,Description,Slug,Screen name,Created at,Members,Subscribers,Following,Mode,URL\n"
              "7001,\"Whiskers, paws\",Cats & Pets,alice,2024-06-28 00:00:00 +0000,1234,5,No,"
              "public," +
              url + "\n",
       .requests = read},
  };
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    EXPECT_EQ(fake.requests().back().query, (Pairs{{"list.fields", testing::kListFieldList},
                                                   {"expansions", "owner_id"},
                                                   {"user.fields", testing::kUserFieldList}}));
  });

  // An answer without a list record (and without errors) is shown as it is.
  fake.on_get("/2/lists/7002", Reply::json(R"({"meta": {}})"));
  EXPECT_EQ(run({"list", "information", "pets"}).out,
            "Screen name: @\nMembers: 0\nSubscribers: 0\nStatus: Not following\n");

  // An answer that holds nothing at all is an error, never a blank list: an
  // empty body, an empty object, a data member without a list.
  std::vector<CommandCase> nothing;
  for (const char* body : {"", "{}", R"({"data": null})", R"({"data": "x"})"}) {
    for (const bool csv : {false, true}) {
      Lines words = {"list", "information", "pets"};
      if (csv) words.push_back("--csv");
      nothing.push_back({.name = std::string(csv ? "--csv" : "rows") + " answered '" + body + "'",
                         .words = words,
                         .answers = {{"GET", "/2/lists/7002", {Reply::json(body)}}},
                         .status = 1,
                         .out = "",
                         .err = "vell: Could not find the list\n",
                         .requests = then(kFindAlicesList, {"GET /2/lists/7002 bearer"})});
    }
  }
  run_cases(fake, vell, nothing);
}

// Where each way of typing a list leads, seen through `delete list`, which
// prints nothing on success.
TEST_F(ListCommands, AListIsFoundByItsNameOrSlugElseDigitsAreTheId) {
  // `delete list` of the words, answered at the path, as sent.
  const auto deletes = [](const std::string& list, const std::string& path) {
    return CommandCase{
        .words = {"delete", "list", list},
        .answers = {{"DELETE", path, {Reply::json(R"({"data": {"deleted": true}})")}}},
        .out = "",
        .err = "",
        .requests = then(kFindAlicesList, {"DELETE " + path + " oauth"})};
  };
  const CommandCase cases[] = {
      deletes("pets", "/2/lists/7002"),  // the active user's
      deletes("@alice/CATS & PETS", "/2/lists/7001"),
      deletes("alice/cats-pets", "/2/lists/7001"),
      deletes("alice/Cats-&-Pets!", "/2/lists/7001"),
      // No list matches: a list part of digits may be the id, typed
      // without --id.
      deletes("alice/5555", "/2/lists/5555"),
  };
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    EXPECT_EQ(fake.requests().back().raw_query, "");
  });

  // Any other list part that names none of the lists is not found: it never
  // goes on as the id.
  std::vector<CommandCase> unknown;
  for (const char* list : {"alice/../x", "alice/a/b", "a%2Fb"}) {
    unknown.push_back({.words = {"delete", "list", list},
                       .status = 1,
                       .out = "",
                       .err = std::string("vell: Could not find list '") + list + "'\n",
                       .requests = kFindAlicesList});
  }
  run_cases(fake, vell, unknown);

  // With --id the argument is the id, as typed, one path segment always,
  // and nothing is looked up.
  const auto deletes_id = [](const std::string& id, const std::string& path) {
    return CommandCase{
        .words = {"delete", "list", id, "--id"},
        .answers = {{"DELETE", path, {Reply::json(R"({"data": {"deleted": true}})")}}},
        .out = "",
        .err = "",
        .requests = Lines{"DELETE " + path + " oauth"}};
  };
  const CommandCase by_id[] = {
      deletes_id("..", "/2/lists/%2E%2E"),
      deletes_id("../x", "/2/lists/..%2Fx"),
      deletes_id("a/b", "/2/lists/a%2Fb"),
      deletes_id("a%2Fb", "/2/lists/a%252Fb"),
  };
  run_cases(fake, vell, by_id);
}

TEST_F(ListCommands, BadListArgumentsAndUnknownOwnersOrListsAreErrors) {
  fake.on_get("/2/users/by/username/nobody",
              not_found("Could not find user with username: [nobody]."))
      .on_get("/2/lists/4040", Reply::error(404, "Not Found"))
      .on_get("/2/users/by/username/ghost",
              not_found("Could not find user with username: [ghost]."));
  // A list the service does not know, read page by page: its answer holds
  // errors and no data, which is no empty list.
  const std::string unknown = "vell: Could not find list with id: [9999].\n";
  for (const char* read : {"/2/lists/9999/members", "/2/lists/9999/tweets"}) {
    fake.on_get(read, not_found("Could not find list with id: [9999]."));
  }
  // The run fails with `err`, printing nothing, after the requests.
  const auto refused = [](Lines words, std::string err, Lines requests) {
    return CommandCase{.words = words, .status = 1, .out = "", .err = err, .requests = requests};
  };
  const CommandCase cases[] = {
      refused({"list", "information", "alice/"}, "vell: Missing the list name in 'alice/'\n", {}),
      refused({"list", "timeline", "@/pets"}, "vell: Missing the owner of the list '@/pets'\n", {}),
      refused({"list", "members", "", "--id"}, "vell: List id must not be empty\n", {}),
      // The typed words are the user's own, however they look: no hint follows.
      refused({"list", "information", "429:/"}, "vell: Missing the list name in '429:/'\n", {}),
      refused({"list", "timeline", "@/403:429:"},
              "vell: Missing the owner of the list '@/403:429:'\n", {}),
      refused({"delete", "list", "nobody/pets"},
              "vell: Could not find user with username: [nobody].\n",
              {"GET /2/users/by/username/nobody bearer"}),
      // A list none of alice's lists matches is not found, and never tried
      // as the id unless it is made of digits.
      refused({"list", "information", "alice/nothing"},
              "vell: Could not find list 'alice/nothing'\n", kFindAlicesList),
      refused({"list", "information", "4040"}, "vell: Not Found\n",
              then(kFindAlicesList, {"GET /2/lists/4040 bearer"})),
      refused({"list", "members", "9999", "--id"}, unknown, {"GET /2/lists/9999/members bearer"}),
      refused({"list", "timeline", "alice/9999"}, unknown,
              then(kFindAlicesList, {"GET /2/lists/9999/tweets bearer"})),
      // Not a "No": there is no such list to ask about.
      refused({"does_contain", "9999", "102", "--id"}, unknown,
              {"GET /2/lists/9999/members bearer"}),
      // Typed users are checked before any request, so that a slip in the
      // middle of a change of members leaves nothing half done.
      refused({"list", "add", "pets", "bob", "@", "carol"}, "vell: Screen name must not be empty\n",
              {}),
      refused({"list", "remove", "7002", "102", "1O3", "--id"},
              "vell: User id must be a number: '1O3'\n", {}),
      refused({"lists", "@@"}, "vell: Screen name must not be empty\n", {}),
      refused({"lists", "bob", "--id"}, "vell: User id must be a number: 'bob'\n", {}),
      // A user who does not exist is an error, never sent on as an id.
      refused({"list", "add", "pets", "ghost"},
              "vell: Could not find user with username: [ghost].\n",
              then(kFindAlicesList, {"GET /2/users/by/username/ghost bearer"})),
      refused({"does_contain", "pets", "ghost"},
              "vell: Could not find user with username: [ghost].\n",
              then(kFindAlicesList, {"GET /2/users/by/username/ghost bearer"})),
  };
  run_cases(fake, vell, cases);

  // A member change without a user is a usage error of the command line.
  run_cases(fake, vell,
            cases_for({{"list", "add", "pets"}, {"list", "remove", "pets"}},
                      {.status = 2, .requests = Lines{}}),
            [](const CommandCase&, const VellOutcome& result) {
              EXPECT_NE(result.err.find("At least 2 required"), std::string::npos) << result.err;
            });
}

TEST_F(ListCommands, TooFewArgumentsFailBeforeAnyRequest) {
  // No argument at all reaches the runner, which wants two for a change of
  // members and one for the others.
  const VellOutcome none = run({"list", "add"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "vell: Missing required argument for command list add: expected at least 2 "
            "arguments\n");
  const struct {
    Lines path;
    Lines args;
    const char* command;  // as the error names it
  } cases[] = {
      {{"list", "add"}, {"pets"}, "list add"},   {{"list", "remove"}, {"pets"}, "list remove"},
      {{"list", "create"}, {}, "list create"},   {{"list", "information"}, {}, "list information"},
      {{"list", "members"}, {}, "list members"}, {{"list", "timeline"}, {}, "list timeline"},
      {{"delete", "list"}, {}, "delete list"},   {{"does_contain"}, {}, "does_contain"},
  };
  for (const auto& [path, args, command] : cases) {
    SCOPED_TRACE(command);
    const RunnerOutcome result = run_path(path, args);
    ASSERT_FALSE(result.status.has_value());
    const auto* missing = std::get_if<MissingArgument>(&result.status.error());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->command, command);
    EXPECT_EQ(missing->expected, args.size() + 1);
    EXPECT_EQ(result.out + result.err, "");
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ListCommands, ListCreateSendsItsBodyAndConfirmsTheNameAsTyped) {
  fake.on_post("/2/lists", Reply::json(R"({"data": {"id": "7100", "name": "x"}})"));
  struct Row {
    CommandCase command;
    std::string body;
  };
  const Row rows[] = {
      {{.words = {"list", "create", "Cats & Pets"},
        .out = "@alice created the list \"Cats & Pets\".\n",
        .requests = Lines{"POST /2/lists oauth"}},
       R"({"description":"","name":"Cats & Pets","private":false})"},
      {{.words = {"list", "create", "quiet", "Just a few \"close\" ones", "ignored", "--private"},
        .out = "@alice created the list \"quiet\".\n",
        .requests = Lines{"POST /2/lists oauth"}},
       R"({"description":"Just a few \"close\" ones","name":"quiet","private":true})"},
      // The name as typed is sent whole, and shown without acting on the terminal.
      {{.words = {"list", "create", "a\x1b]0;pwned\x07\nb"},
        .out = "@alice created the list \"a\\x1b]0;pwned\\x07\\nb\".\n",
        .requests = Lines{"POST /2/lists oauth"}},
       R"({"description":"","name":"a\u001b]0;pwned\u0007\nb","private":false})"},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].body, row.body);
    EXPECT_EQ(fake.requests()[0].raw_query, "");
  });
}

TEST_F(ListCommands, MembersAreAddedAndRemovedOneAtATime) {
  const Reply done = Reply::json(R"({"data": {"is_member": true}})");
  fake.on_get("/2/users/by/username/carol", user_answer("103", "carol"))
      .on_post("/2/lists/7002/members", done)
      .on_delete("/2/lists/7002/members/102", done)
      .on_delete("/2/lists/7002/members/103", done);
  struct Row {
    CommandCase command;
    Lines bodies;  // of the POSTs
  };
  const Row rows[] = {
      {{.words = {"list", "add", "alice/pets", "@bob", "carol"},
        .out = "@alice added 2 members to the list \"alice/pets\".\n",
        .requests =
            then(kFindAlicesList,
                 {"GET /2/users/by/username/bob bearer", "POST /2/lists/7002/members oauth",
                  "GET /2/users/by/username/carol bearer", "POST /2/lists/7002/members oauth"})},
       {R"({"user_id":"102"})", R"({"user_id":"103"})"}},
      {{.words = {"list", "remove", "pets", "bob"},
        .out = "@alice removed 1 member from the list \"pets\".\n",
        .requests = then(kFindAlicesList, {"GET /2/users/by/username/bob bearer",
                                           "DELETE /2/lists/7002/members/102 oauth"})},
       {}},
      // Under --id both the list and the users are ids: nothing is looked up.
      {{.words = {"list", "add", "7002", "102", "--id"},
        .out = "@alice added 1 member to the list \"7002\".\n",
        .requests = Lines{"POST /2/lists/7002/members oauth"}},
       {R"({"user_id":"102"})"}},
      {{.words = {"list", "remove", "7002", "102", "103", "--id"},
        .out = "@alice removed 2 members from the list \"7002\".\n",
        .requests = Lines{"DELETE /2/lists/7002/members/102 oauth",
                          "DELETE /2/lists/7002/members/103 oauth"}},
       {}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    Lines bodies;
    for (const auto& post : fake.requests("POST", "/2/lists/7002/members")) {
      bodies.push_back(post.body);
      EXPECT_EQ(post.raw_query, "");
    }
    EXPECT_EQ(bodies, row.bodies);
  });

  // The first failure ends the command: bob stays added, carol is not tried,
  // nothing is confirmed.
  fake.on_post("/2/lists/7002/members", {done, Reply::error(403, "Forbidden")});
  fake.on_get("/2/users/by/username/dave", user_answer("104", "dave"));
  const VellOutcome failed = run({"list", "add", "pets", "bob", "dave", "carol"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "vell: Forbidden\n");
  EXPECT_EQ(fake.count("POST", "/2/lists/7002/members"), 2u);
  EXPECT_EQ(fake.count("GET", "/2/users/by/username/carol"), 0u);
}

// A change the service answers with errors and no data did not happen:
// nothing is confirmed, and a change of members stops at that user.
TEST_F(ListCommands, AChangeAnsweredWithErrorsOnlyIsAFailure) {
  const Reply refused = Reply::json(R"({"errors": [{"message": "You cannot do that"}]})");
  fake.on_post("/2/lists", refused)
      .on_post("/2/lists/7002/members", refused)
      .on_delete("/2/lists/7002/members/102", refused)
      .on_delete("/2/lists/7002", refused);
  const std::string err = "vell: You cannot do that\n";
  const CommandCase cases[] = {
      {.words = {"list", "create", "quiet"},
       .status = 1,
       .out = "",
       .err = err,
       .requests = Lines{"POST /2/lists oauth"}},
      {.words = {"list", "add", "7002", "102", "103", "--id"},
       .status = 1,
       .out = "",
       .err = err,
       .requests = Lines{"POST /2/lists/7002/members oauth"}},
      {.words = {"list", "remove", "7002", "102", "103", "--id"},
       .status = 1,
       .out = "",
       .err = err,
       .requests = Lines{"DELETE /2/lists/7002/members/102 oauth"}},
      {.words = {"delete", "list", "7002", "--id"},
       .status = 1,
       .out = "",
       .err = err,
       .requests = Lines{"DELETE /2/lists/7002 oauth"}},
  };
  run_cases(fake, vell, cases);
}

TEST_F(ListCommands, ListMembersReadsTheIdsThenTheUsers) {
  const std::vector<Reply> pages = {
      Reply::json_value({{"data", {{{"id", "102"}}}}, {"meta", {{"next_token", "m2"}}}}),
      users_page({"101"})};
  fake.on_get("/2/users", Reply::fixture("v2_users.json"));
  const std::vector<Answer> member_pages = {{"GET", "/2/lists/7002/members", pages}};
  const CommandCase cases[] = {
      {.words = {"list", "members", "pets"},
       .answers = member_pages,
       .out = "alice\nbob\n",
       .requests =
           then(kFindAlicesList, {"GET /2/lists/7002/members bearer",
                                  "GET /2/lists/7002/members bearer", "GET /2/users bearer"})},
      {.words = {"list", "members", "7002", "--id", "--csv", "--sort", "tweets"},
       .answers = member_pages,
       .out =
           "ID,Since,Last tweeted at,Tweets,Favorites,Listed,Following,Followers,Screen name,Name,"
           "Verified,Protected,Bio,Status,Location,URL\n"
           "102,2019-09-09 09:09:09 +0000,,30,5,0,20,10,bob,Bob Example,No,Yes,,,,\n"
           "101,2015-04-01 10:00:00 +0000,,7890,42,3,56,1234,alice,Alice Example,No,No,,,,\n",
       .requests = Lines{"GET /2/lists/7002/members bearer", "GET /2/lists/7002/members bearer",
                         "GET /2/users bearer"}},
  };
  run_cases(fake, vell, cases);
  const auto reads = fake.requests("GET", "/2/lists/7002/members");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(
      reads[1].query,
      (Pairs{{"max_results", "100"}, {"user.fields", "id,username"}, {"pagination_token", "m2"}}));
  EXPECT_EQ(fake.requests("GET", "/2/users")[0].query_value("ids"), "102,101");

  // A list without members: no users request, nothing printed.
  fake.on_get("/2/lists/7001/members", Reply::json(R"({"meta": {"result_count": 0}})"));
  const VellOutcome empty = run({"list", "members", "7001", "--id"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(request_lines(fake.requests()), (Lines{"GET /2/lists/7001/members bearer"}));
}

TEST_F(ListCommands, ListTimelineReadsUpToTheNumber) {
  const char* kPath = "/2/lists/7002/tweets";

  // Without --number: 20 posts, pages followed until then.
  fake.on_get(kPath, {post_page(1, 15, "t2"), post_page(16, 15, "t3")});
  VellOutcome result = run({"list", "timeline", "pets", "--csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  std::string csv = "ID,Posted at,Screen name,Text\n";
  for (int i = 1; i <= 20; ++i) {
    csv += std::to_string(i) + ",2024-01-01 00:00:00 +0000,bob,post " + std::to_string(i) + "\n";
  }
  EXPECT_EQ(result.out, csv);
  EXPECT_EQ(request_lines(fake.requests()),
            then(kFindAlicesList,
                 {"GET /2/lists/7002/tweets bearer", "GET /2/lists/7002/tweets bearer"}));
  const auto pages = fake.requests("GET", kPath);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].query, testing::with_standard_fields({{"max_results", "20"}}));
  Pairs second = testing::with_standard_fields({{"max_results", "20"}});
  second.emplace_back("pagination_token", "t2");
  EXPECT_EQ(pages[1].query, second);

  // The other layouts, in the list's order or turned round.
  fake.on_get(kPath, post_page(1, 2));
  EXPECT_EQ(run({"list", "tl", "7002", "--id", "-n", "2"}).out,
            "   @bob\n   post 1\n\n   @bob\n   post 2\n\n");
  EXPECT_EQ(fake.requests()[0].query_value("max_results"), "2");
  EXPECT_EQ(run({"list", "timeline", "7002", "--id", "--long", "--reverse"}).out,
            "ID  Posted at     Screen name  Text  \n"
            "2   Jan  1  2024  @bob         post 2\n"
            "1   Jan  1  2024  @bob         post 1\n");

  // --number 0: the list is still found, but no post is asked for.
  result = run({"list", "timeline", "pets", "--number", "0"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(request_lines(fake.requests()), kFindAlicesList);
}

TEST_F(ListCommands, DoesContainAnswersYesOrNo) {
  fake.on_get("/2/users/by/username/dogs", user_answer("1020", "dogs"))
      .on_get("/2/users/by/username/zero", user_answer("0102", "zero"))
      .on_get("/2/lists/7001/members", users_page({"101", "102"}))
      .on_get("/2/lists/7002/members", users_page({"102"}));
  const CommandCase cases[] = {
      {.words = {"does_contain", "alice/pets", "@bob"},
       .out = "Yes, pets contains @bob.\n",
       .err = "",
       .requests = then(kFindAlicesList, {"GET /2/users/by/username/bob bearer",
                                          "GET /2/lists/7002/members bearer"})},
      // Ids are compared as texts: neither 1020 nor 0102 is 102.
      {.words = {"dc", "alice/pets", "dogs"},
       .status = 1,
       .out = "",
       .err = "No, pets does not contain @dogs.\n",
       .requests = then(kFindAlicesList, {"GET /2/users/by/username/dogs bearer",
                                          "GET /2/lists/7002/members bearer"})},
      {.words = {"does_contain", "pets", "zero"},
       .status = 1,
       .out = "",
       .err = "No, pets does not contain @zero.\n",
       .requests = then(kFindAlicesList, {"GET /2/users/by/username/zero bearer",
                                          "GET /2/lists/7002/members bearer"})},
      // Under --id the list and the user are ids, the list named as typed.
      {.words = {"does_contain", "7001", "102", "--id"},
       .out = "Yes, 7001 contains @102.\n",
       .err = "",
       .requests = Lines{"GET /2/lists/7001/members bearer"}},
      {.words = {"doescontain", "7002", "@101", "--id"},
       .status = 1,
       .out = "",
       .err = "No, 7002 does not contain @101.\n",
       .requests = Lines{"GET /2/lists/7002/members bearer"}},
  };
  run_cases(fake, vell, cases);

  // Without USER (the command line insists on one; the runner does not) the
  // active user is asked about, found by name even under `id`.
  RunnerOutcome alone = run_path({"does_contain"}, {"Cats & Pets"});
  EXPECT_EQ(alone.status.value(), 0);
  EXPECT_EQ(alone.out, "Yes, Cats & Pets contains @alice.\n");
  EXPECT_EQ(request_lines(fake.requests()),
            then(kFindAlicesList,
                 {"GET /2/users/by/username/alice bearer", "GET /2/lists/7001/members bearer"}));
  alone = run_path({"does_contain"}, {"7002"}, true);
  EXPECT_EQ(alone.status.value(), 1);
  EXPECT_EQ(alone.err, "No, 7002 does not contain @alice.\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/by/username/alice bearer", "GET /2/lists/7002/members bearer"}));
}

TEST_F(ListCommands, DoesContainShowsTheListAndUserEscaped) {
  // Under --id neither is looked up; the list's id goes into the path.
  fake.on_get("/2/lists/70%1B%5D0%3Bx%07/members", Reply::json(R"({"data": [{"id": "102"}]})"));
  const VellOutcome result = run({"does_contain", "70\x1b]0;x\x07",
                                  "10\xC2\x9B"
                                  "1\r\n",
                                  "--id"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "No, 70\\x1b]0;x\\x07 does not contain @10\\x9b1\\r\\n.\n");
}

TEST(CompactIdSet, ContainsExactlyTheTextsInserted) {
  CompactIdSet set;
  for (const char* id : {"102", "0102", "18446744073709551615", "18446744073709551616", "abc"}) {
    set.insert(id);
  }
  for (const char* id : {"102", "0102", "18446744073709551615", "18446744073709551616", "abc"}) {
    EXPECT_TRUE(set.contains(id)) << id;
  }
  for (const char* id : {"1020", "00102", "+102", "10", "", "ABC", "18446744073709551614"}) {
    EXPECT_FALSE(set.contains(id)) << id;
  }
  set.erase("102");
  EXPECT_FALSE(set.contains("102"));
  EXPECT_TRUE(set.contains("0102"));
}

}  // namespace
}  // namespace vell
