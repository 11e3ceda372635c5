// The search commands end to end: the service's post and user searches, and
// the searches that read a timeline, the likes, the reposts or a list and
// keep the posts whose text holds the query.
#include <gtest/gtest.h>

#include <sstream>

#include "commands/query_filter.h"
#include "records/normalize.h"
#include "records/record_ids.h"
#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/standard_fields.h"
#include "support/temp_dir.h"
#include "support/test_backend.h"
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

// The ids of a CSV listing of posts, in the order printed.
Lines printed_ids(const std::string& csv) {
  Lines ids;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) ids.push_back(line.substr(0, line.find(',')));
  return ids;
}

std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

Lines with(Lines words, const Lines& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

class SearchCommands : public ::testing::Test {
 protected:
  FakeService fake;
  VellSession vell{fake};
};

TEST_F(SearchCommands, AllAsksTheRecentSearchForPagesOfAHundredUpToTheNumber) {
  struct Row {
    CommandCase command;
    std::size_t requests;
    std::size_t printed;
  };
  // The page is served for every request.
  const auto pages = [](Reply page) {
    return std::vector<Answer>{{"GET", "/2/tweets/search/recent", {std::move(page)}}};
  };
  const Row rows[] = {
      {{.words = {"search", "all", "hello", "world", "--csv", "-n", "5"},
        .answers = pages(post_page(1, 7, "more"))},
       1,
       5},
      {{.words = {"search", "all", "hello", "world", "--csv"},
        .answers = pages(post_page(1, 30, "more"))},
       1,
       20},
      {{.words = {"search", "all", "hello", "world", "--csv", "--number", "300"},
        .answers = pages(post_page(1, 100, "more"))},
       3,
       300},
      {{.words = {"search", "all", "hello", "world", "--csv", "-n", "0"},
        .answers = pages(post_page(1, 7, "more")),
        .out = ""},
       0,
       0},
      // However large the number, the page cap ends the search.
      {{.words = {"search", "all", "hello", "world", "--csv", "-n", "1000000"},
        .answers = pages(post_page(1, 2, "more"))},
       51,
       102},
      {{.words = {"search", "all", "hello", "world", "--csv", "-n", "99999999999999999999999"},
        .answers = pages(post_page(1, 30, "more"))},
       1,
       20},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome& run) {
    EXPECT_EQ(fake.requests().size(), row.requests);
    EXPECT_EQ(printed_ids(run.out).size(), row.printed);
    for (const auto& request : fake.requests()) {
      EXPECT_EQ(testing::auth_kind(request), "bearer");
      EXPECT_EQ(request.query_value("query"), "hello world");
      EXPECT_EQ(request.query_value("max_results"), "100");
    }
  });
  // The first page's pairs in full; later pages add the token at the end.
  fake.clear_requests();
  fake.on_get("/2/tweets/search/recent", {post_page(1, 5, "p2"), post_page(6, 5)});
  EXPECT_EQ(vell.run({"search", "all", "tea", "-n", "8"}).status, 0);
  const auto pages_read = fake.requests();
  ASSERT_EQ(pages_read.size(), 2u);
  EXPECT_EQ(pages_read[0].query, with_standard_fields({{"query", "tea"}, {"max_results", "100"}}));
  Pairs second = with_standard_fields({{"query", "tea"}, {"max_results", "100"}});
  second.emplace_back("pagination_token", "p2");
  EXPECT_EQ(pages_read[1].query, second);
}

// Every source serves the same seven posts; the query "cat" is held by
// 2006 ("RT @bob: cat video") and 2007 ("a Cat without the prefix").
TEST_F(SearchCommands, EachFilteringSearchReadsItsSourceAndKeepsTheMatches) {
  const Reply posts = Reply::fixture("search_posts.json");
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/bob", bob())
      .on_get("/2/users/101/owned_lists", Reply::fixture("v2_lists.json"))
      .on_get("/2/users/101/timelines/reverse_chronological", posts)
      .on_get("/2/users/101/mentions", posts)
      .on_get("/2/users/101/liked_tweets", posts)
      .on_get("/2/users/102/liked_tweets", posts)
      .on_get("/2/users/101/tweets", posts)
      .on_get("/2/users/102/tweets", posts)
      .on_get("/2/lists/5001/tweets", posts)
      .on_get("/2/lists/77/tweets", posts);
  struct Row {
    CommandCase command;
    Lines printed;
    std::string page_size;  // of the last request: a timeline's 20, a list's 100
  };
  const Row rows[] = {
      // One argument: the home timeline, signed.
      {{.words = {"search", "timeline", "cat", "--csv"},
        .requests = Lines{"GET /2/users/me oauth",
                          "GET /2/users/101/timelines/reverse_chronological oauth"}},
       {"2006", "2007"},
       "20"},
      // USER first, the query last, the words between ignored.
      {{.words = {"search", "timeline", "bob", "two", "cat", "--csv"},
        .requests = Lines{"GET /2/users/by/username/bob bearer", "GET /2/users/102/tweets bearer"}},
       {"2006", "2007"},
       "20"},
      {{.words = {"search", "tl", "102", "cat", "--id", "--csv"},
        .requests = Lines{"GET /2/users/102/tweets bearer"}},
       {"2006", "2007"},
       "20"},
      // Every argument is the query.
      {{.words = {"search", "mentions", "cat", "video", "--csv"},
        .requests = Lines{"GET /2/users/me oauth", "GET /2/users/101/mentions oauth"}},
       {"2006"},
       "20"},
      // The active user's likes, looked up by name, not the authenticated account.
      {{.words = {"search", "favorites", "cat", "--csv"},
        .requests =
            Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/101/liked_tweets oauth"}},
       {"2006", "2007"},
       "20"},
      // `id` speaks of a typed user: the active user is still found by name.
      {{.words = {"search", "favorites", "cat", "--id", "--csv"},
        .requests =
            Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/101/liked_tweets oauth"}},
       {"2006", "2007"},
       "20"},
      {{.words = {"search", "faves", "bob", "cat", "--csv"},
        .requests =
            Lines{"GET /2/users/by/username/bob bearer", "GET /2/users/102/liked_tweets oauth"}},
       {"2006", "2007"},
       "20"},
      // Only the reposts, then the query.
      {{.words = {"search", "retweets", "bob", "cat", "--csv"},
        .requests = Lines{"GET /2/users/by/username/bob bearer", "GET /2/users/102/tweets bearer"}},
       {"2006"},
       "20"},
      // Without USER: the authenticated account's own reposts, as `retweets` reads them.
      {{.words = {"search", "rts", "cat", "--csv"},
        .requests = Lines{"GET /2/users/me oauth", "GET /2/users/101/tweets bearer"}},
       {"2006"},
       "20"},
      {{.words = {"search", "list", "alice/harbour-friends", "cat", "video", "--csv"},
        .requests =
            Lines{"GET /2/users/by/username/alice bearer", "GET /2/users/101/owned_lists bearer",
                  "GET /2/lists/5001/tweets bearer"}},
       {"2006"},
       "100"},
      {{.words = {"search", "list", "77", "cat", "--id", "--csv"},
        .requests = Lines{"GET /2/lists/77/tweets bearer"}},
       {"2006", "2007"},
       "100"},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome& run) {
    EXPECT_EQ(printed_ids(run.out), row.printed);
    EXPECT_EQ(fake.requests().back().query_value("max_results"), row.page_size);
  });

  // The timeline's own options go to its read; a list sends only the fields.
  fake.clear_requests();
  EXPECT_EQ(vell.run({"search", "timeline", "bob", "cat", "--exclude", "replies", "--max-id", "17",
                      "--since-id", "11"})
                .status,
            0);
  EXPECT_EQ(
      fake.requests().back().query,
      with_standard_fields(
          {{"max_results", "20"}, {"exclude", "replies"}, {"until_id", "17"}, {"since_id", "11"}}));
  fake.clear_requests();
  EXPECT_EQ(vell.run({"search", "list", "77", "cat", "-i"}).status, 0);
  Pairs list_pairs = kStandardFields;
  list_pairs.emplace_back("max_results", "100");
  EXPECT_EQ(fake.requests().back().query, list_pairs);
}

TEST_F(SearchCommands, TheQueryFoldsOnlyAsciiLettersAndReadsTheUnexpandedText) {
  fake.on_get("/2/lists/77/tweets", Reply::fixture("search_posts.json"));
  struct Case {
    Lines query;
    Lines printed;
  };
  const Case cases[] = {
      {{"TEA"}, {"2001", "2002"}},  // not 2005, whose link expands to .../teapot
      {{"É"}, {"2004"}},            // 'é' is another letter
      {{"éclair"}, {"2003"}},
      {{"for", "LUNCH"}, {"2004"}},
      {{"teapot", "--decode-uris"}, {}},
      {{"T.CO/ABC"}, {"2005"}},
      {{"zebra"}, {}},
      {{""}, {"2001", "2002", "2003", "2004", "2005", "2006", "2007"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("query '" + c.query[0] + "'");
    const VellOutcome run = vell.run(with({"search", "list", "77", "--id", "--csv"}, c.query));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(printed_ids(run.out), c.printed);
    if (c.printed.empty()) {
      EXPECT_EQ(run.out, "");  // not even the heading
    }
  }
  // Matched on the short link, printed with it expanded.
  const VellOutcome decoded = vell.run({"search", "list", "77", "t.co", "--id", "-d"});
  EXPECT_EQ(decoded.out, "   @alice\n   Read this https://example.com/teapot\n\n");
}

TEST_F(SearchCommands, FilteringSearchesReadUpToTheirScanLimit) {
  // Every page names another: 51 pages, of 20 posts for a timeline...
  fake.on_get("/2/users/102/tweets", post_page(1, 20, "again"));
  VellOutcome run = vell.run({"search", "timeline", "102", "post 7", "--id", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fake.count("GET", "/2/users/102/tweets"), 51u);
  EXPECT_EQ(printed_ids(run.out).size(), 51u);  // "post 7" of every page
  EXPECT_EQ(fake.requests()[1].query_value("pagination_token"), "again");

  // ... and of 100 for a list: 5100 posts searched.
  fake.on_get("/2/lists/77/tweets", post_page(1, 100, "again"));
  run = vell.run({"search", "list", "77", "post 42", "--id", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fake.count("GET", "/2/lists/77/tweets"), 51u);
  EXPECT_EQ(printed_ids(run.out), Lines(51, "42"));
}

TEST_F(SearchCommands, FailuresEndTheSearchBeforeItPrints) {
  fake.on_get(
          "/2/users/by/username/ghost",
          Reply::json(R"({"errors":[{"detail":"Could not find user with username: [ghost]."}]})"))
      .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/owned_lists", Reply::fixture("v2_lists.json"))
      .on_get("/2/lists/77/tweets",
              {Reply::json(R"({"data":[{"id":"1","text":"cat"}],"meta":{"next_token":"t"}})"),
               Reply::error(503, "Over capacity")})
      .on_get("/2/lists/9999/tweets",
              Reply::json(R"({"errors":[{"detail":"Could not find list with id: [9999]."}]})"));
  const std::string ghost = "vell: Could not find user with username: [ghost].\n";
  // `vell search words...` fails with `err`, printing nothing, after the requests.
  const auto refused = [](Lines words, std::string err, Lines requests) {
    return CommandCase{.words = with({"search"}, words),
                       .status = 1,
                       .out = "",
                       .err = std::move(err),
                       .requests = std::move(requests)};
  };
  const CommandCase cases[] = {
      refused({"timeline", "ghost", "cat"}, ghost, {"GET /2/users/by/username/ghost bearer"}),
      refused({"favorites", "ghost", "cat"}, ghost, {"GET /2/users/by/username/ghost bearer"}),
      refused({"retweets", "ghost", "cat"}, ghost, {"GET /2/users/by/username/ghost bearer"}),
      refused({"list", "ghost/friends", "cat"}, ghost, {"GET /2/users/by/username/ghost bearer"}),
      // An empty list part is no list; nothing goes to "/2/lists//tweets".
      refused({"list", "alice/", "cat"}, "vell: Missing the list name in 'alice/'\n", {}),
      refused({"list", "", "cat", "--id"}, "vell: List id must not be empty\n", {}),
      // A list the service does not know answers with errors and no posts.
      refused({"list", "9999", "cat", "--id"}, "vell: Could not find list with id: [9999].\n",
              {"GET /2/lists/9999/tweets bearer"}),
      refused({"all", ""}, "vell: The search query must not be empty\n", {}),
      refused({"users", " "}, "vell: The search query must not be empty\n", {}),
      // The second page fails three times: the first page's match is not printed.
      refused({"list", "77", "cat", "--id"}, "vell: Over capacity\n",
              {"GET /2/lists/77/tweets bearer", "GET /2/lists/77/tweets bearer",
               "GET /2/lists/77/tweets bearer", "GET /2/lists/77/tweets bearer"}),
  };
  run_cases(fake, vell, cases);
}

TEST_F(SearchCommands, AnUnknownOwnIdStopsBeforeAnyPage) {
  fake.on_get("/2/users/me", Reply::json(R"({"data": {"username": "alice"}})"));
  const CommandCase failed = {.status = 1,
                              .err = "vell: Could not find the authenticated user's id\n",
                              .requests = Lines{"GET /2/users/me oauth"}};
  run_cases(fake, vell,
            cases_for({{"search", "timeline", "cat"},
                       {"search", "mentions", "cat"},
                       {"search", "retweets", "cat"}},
                      failed));
}

TEST_F(SearchCommands, UsersAsksTheSignedUserSearchAndPrintsInListingOrder) {
  // The second page repeats the first: paging ends there.
  fake.on_get("/2/users/search", Reply::fixture("v2_users.json"));
  VellOutcome run = vell.run({"search", "users", "harbour", "walkers"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "alice\nbob\n");
  EXPECT_EQ(request_lines(fake.requests()),
            (Lines{"GET /2/users/search oauth", "GET /2/users/search oauth"}));
  EXPECT_EQ(fake.requests()[0].query, (Pairs{{"query", "harbour walkers"},
                                             {"max_results", "100"},
                                             {"user.fields", testing::kUserFieldList},
                                             {"expansions", "pinned_tweet_id"},
                                             {"tweet.fields", testing::kPostFieldList}}));
  EXPECT_EQ(fake.requests()[1].query_value("next_token"), "users2");

  EXPECT_EQ(vell.run({"search", "users", "harbour", "--reverse"}).out, "bob\nalice\n");
  EXPECT_EQ(line_count(vell.run({"search", "users", "harbour", "--csv"}).out), 3u);

  // Nobody found: nothing printed, status 0.
  fake.on_get("/2/users/search", Reply::json(R"({"meta":{"result_count":0}})"));
  run = vell.run({"search", "users", "nobody", "--csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST(QueryFilter, CopiesAndMovesKeepTheSameMatches) {
  const std::vector<TweetRecord> posts =
      normalize_statuses(Json::parse(testing::read_fixture("search_posts.json")));
  ASSERT_EQ(posts.size(), 7u);
  const auto ids = [](const std::vector<TweetRecord>& kept) {
    Lines out;
    for (const TweetRecord& post : kept) out.push_back(object_id(post).value_or(""));
    return out;
  };
  for (const char* query : {"TEA", "É", "for LUNCH", "", "zebra", "t"}) {
    const std::vector<TweetRecord> copied = filter_by_query(posts, query);
    EXPECT_EQ(ids(filter_by_query(std::vector<TweetRecord>(posts), query)), ids(copied)) << query;
  }
  EXPECT_EQ(ids(filter_by_query(posts, "É")), (Lines{"2004"}));
  // Matches one after the other, up to the last post (the sixth and seventh).
  EXPECT_EQ(ids(filter_by_query(posts, "cat")), (Lines{"2006", "2007"}));
  EXPECT_EQ(ids(filter_by_query(std::vector<TweetRecord>(posts), "cat")), (Lines{"2006", "2007"}));
}

TEST(SearchArguments, TooFewFailBeforeAnyRequest) {
  FakeService fake;
  testing::TempDir dir;
  const std::string settings_path = dir.file("settings.yml");
  ASSERT_TRUE(save_rc(testing::sample_settings(), settings_path).has_value());
  HttpBackend backend = testing::backend_for(fake, std::string("token"));

  struct Case {
    std::string word;
    Lines args;
    std::uint64_t minimum;
  };
  const Case cases[] = {{"all", {}, 1},       {"timeline", {}, 1}, {"mentions", {}, 1},
                        {"favorites", {}, 1}, {"retweets", {}, 1}, {"list", {"friends"}, 2},
                        {"users", {}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    StringOutputStream out;
    StringOutputStream err;
    StringInputStream in("");
    Console console{out, err, in};
    const auto status = run_command({"search", c.word}, ParsedOptions{}, c.args, settings_path,
                                    fake.bases(), console, system_clock(), &backend);
    ASSERT_FALSE(status.has_value());
    const auto* missing = std::get_if<MissingArgument>(&status.error());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->command, "search " + c.word);
    EXPECT_EQ(missing->expected, c.minimum);
    EXPECT_EQ(out.text() + err.text(), "");
  }
  // The command line refuses them already, as a usage error.
  VellSession vell(fake);
  const VellOutcome run = vell.run({"search", "list", "friends"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace vell
