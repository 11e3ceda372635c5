// The timelines end to end: command line, settings, signed and app-only
// reads page by page, printed listings, exit status.
#include <gtest/gtest.h>

#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/standard_fields.h"
#include "support/temp_dir.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::bob;
using testing::cases_for;
using testing::CommandCase;
using testing::FakeService;
using testing::kStandardFields;
using testing::Pairs;
using testing::post_page;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;
using testing::with_standard_fields;

using Lines = std::vector<std::string>;

// The fake is declared first because the session's constructor takes a reference to it and sets
// its auth checks. GoogleTest builds a new fixture for each test, so answers and recorded requests
// do not carry over from one test to the next.
class TimelineCommands : public ::testing::Test {
 protected:
  FakeService fake;
  VellSession vell{fake};
};

TEST_F(TimelineCommands, HomeTimelineInEachLayout) {
  const char* kHome = "/2/users/101/timelines/reverse_chronological";
  // The 101 in the path is the id the program takes from the /2/users/me answer. The two replies
  // for the timeline path are given in turn, one for each page read.
  const std::vector<Answer> home = {
      {"GET", "/2/users/me", {Reply::fixture("v2_user.json")}},
      {"GET",
       kHome,
       {Reply::fixture("v2_timeline.json"), Reply::fixture("v2_timeline_page2.json")}},
  };
  const CommandCase layouts[] = {
      {.words = {"timeline"}, .answers = home, .golden = "home_timeline.txt", .err = ""},
      {.words = {"timeline", "--long", "--decode-uris"},
       .answers = home,
       .golden = "home_timeline_long.txt",
       .err = ""},
      {.words = {"tl", "--csv", "--reverse"},
       .answers = home,
       .golden = "home_timeline_reversed.csv",
       .err = ""},
  };
  // Three commands run here, yet the check below expects three request lines and not nine: the
  // record holds the last run alone. All layouts get the same answers, so the golden files differ
  // by printing options only.
  run_cases(fake, vell, layouts);

  // Both pages signed, the second following the first one's token.
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", std::string("GET ") + kHome + " oauth",
                   std::string("GET ") + kHome + " oauth"}));
  const auto pages = fake.requests("GET", kHome);
  // No -n was given, so 20 is the default count, and it is sent as the page size.
  EXPECT_EQ(pages[0].query, with_standard_fields({{"max_results", "20"}}));
  // The second request repeats the first one's whole query and adds the token at the end; a page
  // size or field list lost on the way would show here.
  Pairs second = with_standard_fields({{"max_results", "20"}});
  second.emplace_back("pagination_token", "page2token");
  EXPECT_EQ(pages[1].query, second);
}

// A count of 3 goes out as max_results 5, and the listing still stops after post 3, so the program
// itself cuts the page. The printed ids 1 to 3 lie outside the bounds 11 and 17: those options go
// into the query and do not filter what comes back. The '@' of "@bob" is dropped before the name
// enters the look-up path.
TEST_F(TimelineCommands, UserTimelineAsksForTheSmallestPageAndCutsToTheCount) {
  fake.on_get("/2/users/by/username/bob", bob()).on_get("/2/users/102/tweets", post_page(1, 5));
  const VellOutcome run = vell.run({"timeline", "@bob", "-n", "3", "--exclude", "replies",
                                    "--max-id", "17", "--since-id", "11", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ID,Posted at,Screen name,Text\n"
            "1,2024-01-01 00:00:00 +0000,bob,post 1\n"
            "2,2024-01-01 00:00:00 +0000,bob,post 2\n"
            "3,2024-01-01 00:00:00 +0000,bob,post 3\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/by/username/bob bearer", "GET /2/users/102/tweets bearer"}));
  // --max-id travels as until_id with its number unchanged: 17 stays 17.
  EXPECT_EQ(
      fake.requests()[1].query,
      with_standard_fields(
          {{"max_results", "5"}, {"exclude", "replies"}, {"until_id", "17"}, {"since_id", "11"}}));

  // With --id the argument is the id: no look-up.
  fake.clear_requests();
  // Clearing the requests leaves the registered answers in place, and this run depends on that: it
  // is served by the same page as the run above.
  EXPECT_EQ(vell.run({"timeline", "102", "--id"}).status, 0);
  EXPECT_EQ(request_lines(fake.requests()), (Lines{"GET /2/users/102/tweets bearer"}));
}

TEST_F(TimelineCommands, EachTimelineReadsItsPath) {
  // One page serves all the paths, so the rows differ in path, auth and page size but not in
  // output. It leads to no further page: favorites wants 20 posts, gets three and still stops
  // after one read.
  const Reply page = Reply::fixture("v2_timeline_page2.json");
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/mentions", page)
      .on_get("/2/users/101/liked_tweets", page)
      .on_get("/2/users/102/liked_tweets", page)
      .on_get("/2/users/reposts_of_me", page);
  // All three posts are listed, the one with the small "rt" too; these commands do not filter for
  // reposts.
  const std::string printed =
      "   @alice\n   RT @bob: Spring list is up\n\n"
      "   @alice\n   rt @bob in small letters is no repost\n\n"
      "   @alice\n   RT @carol: Lights along the quay\n\n";
  struct Row {
    CommandCase command;
    std::string page_size;  // the "max_results" of the last request
  };
  // The page size is the count kept within the endpoint's limits. A count of 3 becomes 5 for
  // mentions but 10 for liked_tweets, 150 becomes 100 for reposts_of_me, and the default 20 passes
  // unchanged.
  const Row rows[] = {
      {{.words = {"mentions", "-n", "3"},
        .out = printed,
        .requests = Lines{"GET /2/users/me oauth", "GET /2/users/101/mentions oauth"}},
       "5"},
      // Without USER: the active user of the settings, looked up by name.
      {{.words = {"favorites"},
        .out = printed,
        .requests =
            Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/101/liked_tweets oauth"}},
       "20"},
      // The active user's name stands in for USER as a name, even under --id.
      {{.words = {"favorites", "--id"},
        .out = printed,
        .requests =
            Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/101/liked_tweets oauth"}},
       "20"},
      {{.words = {"faves", "102", "--id", "-n", "3"},
        .out = printed,
        .requests = Lines{"GET /2/users/102/liked_tweets oauth"}},
       "10"},
      {{.words = {"retweets_of_me", "-n", "150"},
        .out = printed,
        .requests = Lines{"GET /2/users/reposts_of_me oauth"}},
       "100"},
  };
  // The user look-up, where there is one, comes first, so the last request is the timeline read
  // that carries max_results.
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(fake.requests().back().query_value("max_results"), row.page_size);
  });
}

TEST_F(TimelineCommands, RetweetsKeepOnlyRepostsOfTheUserOrOfTheAuthenticatedUser) {
  // The page holds two posts starting with "RT @" and one with "rt @". The filter minds the case,
  // so the last one must be absent from the listing below.
  const Reply page = Reply::fixture("v2_timeline_page2.json");
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/bob", bob())
      .on_get("/2/users/102/tweets", page)
      .on_get("/2/users/101/tweets", page);
  const std::string reposts =
      "ID,Posted at,Screen name,Text\n"
      "1800000000000000004,2024-02-10 08:00:00 +0000,alice,RT @bob: Spring list is up\n"
      "1800000000000000006,2023-12-24 18:00:00 +0000,alice,RT @carol: Lights along the quay\n";

  VellOutcome run = vell.run({"rts", "bob", "--csv"});
  EXPECT_EQ(run.out, reposts);
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/by/username/bob bearer", "GET /2/users/102/tweets bearer"}));

  // Without USER: the authenticated user's own posts, filtered the same way.
  fake.clear_requests();
  // Three posts are wanted but the page yields two reposts. Running out of posts is no error: the
  // status stays 0 and the two are printed.
  run = vell.run({"retweets", "--csv", "-n", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, reposts);
  // The two reads use different auth: finding out who we are needs the signed request, while the
  // posts are read with the bearer token.
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/me oauth", "GET /2/users/101/tweets bearer"}));
  EXPECT_EQ(fake.requests().back().query_value("max_results"), "5");
}

TEST_F(TimelineCommands, CountZeroReadsNoPageButStillLooksUpTheUser) {
  // The look-up is the one answer registered, and the request list below shows that the tweets
  // path was not asked for.
  fake.on_get("/2/users/by/username/bob", bob());
  const VellOutcome run = vell.run({"timeline", "bob", "-n", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(request_lines(fake.requests()), (Lines{"GET /2/users/by/username/bob bearer"}));
}

TEST_F(TimelineCommands, AFailedPagePrintsNothing) {
  // The last reply of a list is repeated once the others are used up. The path is thus read four
  // times: one good first page, then three tries that each meet the 503.
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/timelines/reverse_chronological",
              {Reply::fixture("v2_timeline.json"), Reply::error(503, "Over capacity")});
  const VellOutcome run = vell.run({"timeline"});
  EXPECT_EQ(run.status, 1);
  // The first page arrived whole, yet none of it is printed: output waits until the last page has
  // been read, so a script can't mistake half a listing for a full one.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Over capacity\n");
  // The failing page was tried three times.
  EXPECT_EQ(fake.count("GET", "/2/users/101/timelines/reverse_chronological"), 4u);
}

TEST_F(TimelineCommands, AnAnswerThatIsNotJsonIsAnErrorAndAnEmptyOneIsNot) {
  const std::string kHome = "/2/users/101/timelines/reverse_chronological";
  // The status is 200, so the body alone has to give the failure away.
  const Reply portal = Reply::text("<html><body>Sign in to the network</body></html>", 200,
                                   "text/html; charset=utf-8");
  const std::string not_json = " is not JSON (content type text/html; charset=utf-8)\n";
  // pages_read counts the requests to the timeline path; 0 means the run ended at the look-up of
  // the own user.
  struct Case {
    const char* name;
    Reply me;
    std::vector<Reply> pages;
    int status;
    std::string err;
    std::size_t pages_read;
  };
  // In the third case a zero byte and more text follow a good page; a reader that stopped at the
  // zero byte would accept it. The last case has no body at all, which counts as a page without
  // posts and ends with status 0.
  const Case cases[] = {
      {"first page",
       Reply::fixture("v2_user.json"),
       {portal},
       1,
       "vell: the answer of " + kHome + not_json,
       1},
      // The first page's posts are dropped: nothing is printed.
      {"second page",
       Reply::fixture("v2_user.json"),
       {Reply::fixture("v2_timeline.json"), portal},
       1,
       "vell: the answer of " + kHome + not_json,
       2},
      // Nothing but white space may follow the page.
      {"bytes after the page",
       Reply::fixture("v2_user.json"),
       {Reply::json(testing::read_fixture("v2_timeline.json") + std::string(1, '\0') + "junk")},
       1,
       "vell: the answer of " + kHome + " is not JSON (content type application/json)\n",
       1},
      {"own user",
       portal,
       {Reply::fixture("v2_timeline.json")},
       1,
       "vell: the answer of /2/users/me" + not_json,
       0},
      {"empty page", Reply::fixture("v2_user.json"), {Reply::status_only(200)}, 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts below are per case, so the record is emptied first. Registering a path again
    // replaces its earlier replies, which lets the cases share one fake.
    fake.clear_requests();
    fake.on_get("/2/users/me", c.me).on_get(kHome, c.pages);
    const VellOutcome run = vell.run({"timeline"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    // Never retried: the same page would come again.
    EXPECT_EQ(fake.count("GET", kHome), c.pages_read);
    // One look-up in each run also shows that the session's runs do not remember the user's id
    // from the run before.
    EXPECT_EQ(fake.count("GET", "/2/users/me"), 1u);
  }
}

TEST_F(TimelineCommands, NoRequestEverGoesToAnEmptyUserId) {
  // The service answers who we are without an id.
  fake.on_get("/2/users/me", Reply::json(R"({"data": {"username": "alice"}})"));
  // The six commands share one expectation. They all put the own user's id into a path, and an
  // empty id would give one like /2/users//mentions. The run must therefore end right after the
  // look-up, also for the commands that would change something on the account.
  run_cases(fake, vell,
            cases_for({{"timeline"},
                       {"mentions"},
                       {"retweets"},
                       {"favorite", "1"},
                       {"retweet", "1"},
                       {"delete", "favorite", "1"}},
                      {.status = 1,
                       .err = "vell: Could not find the authenticated user's id\n",
                       .requests = Lines{"GET /2/users/me oauth"}}));
  // A typed id that is empty is refused the same way.
  fake.clear_requests();
  // Here the id comes from the command line, so there is no look-up and the refusal comes before
  // any request. The message quotes the typed value, which leaves '' for the empty one.
  const VellOutcome typed = vell.run({"timeline", "", "--id"});
  EXPECT_EQ(typed.status, 1);
  EXPECT_EQ(typed.err, "vell: Could not find the id of user ''\n");
  EXPECT_TRUE(fake.requests().empty());

  // A name that is nothing but '@'s would ask "/2/users/by/username/", another
  // endpoint; so would an empty active user name standing in for USER.
  run_cases(
      fake, vell,
      cases_for(
          {{"timeline", "@"}, {"favorites", "@@"}, {"retweets", ""}},
          {.status = 1, .err = "vell: Screen name must not be empty\n", .requests = Lines{}}));
  // This overwrites the session's own settings file, which works because a run reads it anew. It
  // comes last in the test, as the sample settings are not put back afterwards.
  testing::write_text_file(vell.settings_path(),
                           "configuration:\n  default_profile: ['', ck]\nprofiles:\n  '':\n"
                           "    ck: {username: '', consumer_key: ck, consumer_secret: cs,"
                           " token: t, secret: s}\n");
  const VellOutcome nameless = vell.run({"favorites"});
  EXPECT_EQ(nameless.err, "vell: Screen name must not be empty\n");
  EXPECT_TRUE(fake.requests().empty());
}

// A plain TEST, because the fixture builds its session with the default setup and this one needs
// its own.
TEST(TimelineRoad, SettingsAtHomeAndTheStoredBearerToken) {
  // No --profile: ~/.vellrc of the session's HOME; no VELL_BEARER_TOKEN: the
  // account's stored token.
  FakeService fake;
  testing::SessionSetup setup;
  setup.settings_at_home = true;
  // This must be cleared by hand: the field defaults to the fixed session token, which would be
  // used before the stored one.
  setup.env_bearer = std::nullopt;
  setup.stored_bearer = "stored-token";
  VellSession vell(fake, setup);
  fake.on_get("/2/users/102/tweets", post_page(1, 1));
  // -i is the short form of --id, so 102 goes straight into the path and the run sends a single
  // request.
  const VellOutcome run = vell.run({"timeline", "102", "-i"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "   @bob\n   post 1\n\n");
  ASSERT_EQ(fake.requests().size(), 1u);
  // The full header is compared, not just its kind, since any other bearer token would also count
  // as "bearer". Finding this token proves that the settings at HOME were read.
  EXPECT_EQ(fake.requests()[0].header("Authorization"), "Bearer stored-token");
}

}  // namespace
}  // namespace vell
