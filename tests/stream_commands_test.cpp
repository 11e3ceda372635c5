// The streams end to end: the rules each filtered command adds and deletes,
// the stream requests, every layout of the printed posts, the event limit,
// the matrix display and the failures around the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "support/command_cases.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::cases_for;
using testing::CommandCase;
using testing::EnvGuard;
using testing::FakeService;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

constexpr const char* kRules = "/2/tweets/search/stream/rules";
constexpr const char* kFilter = "/2/tweets/search/stream";
constexpr const char* kSample = "/2/tweets/sample/stream";
// The session's clock, 2024-07-01T00:00:00Z, in milliseconds.
constexpr const char* kTagHead = "vell-core-1719792000000-";

const Pairs kPostFields = {{"tweet.fields", "author_id,created_at"}, {"expansions", "author_id"}};

// The answer to an add request creating rules with these ids.
Reply added(const Json& ids) {
  Json data = Json::array();
  for (const Json& id : ids) data.push_back({{"id", id}, {"value", "v"}, {"tag", "t"}});
  return Reply::json_value({{"data", data}, {"meta", {{"summary", {{"created", ids.size()}}}}}});
}

Reply deleted() { return Reply::json(R"({"meta":{"summary":{"deleted":2}}})"); }

Json add_body(const Lines& rules) {
  Json add = Json::array();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    add.push_back({{"tag", kTagHead + std::to_string(i)}, {"value", rules[i]}});
  }
  return {{"add", add}};
}

Json delete_body(const Lines& ids) { return {{"delete", {{"ids", ids}}}}; }

// A v2 stream event by amy.
std::string event(const std::string& id, const std::string& text) {
  return Json{{"data", {{"id", id}, {"text", text}, {"author_id", "42"}}},
              {"includes", {{"users", {{{"id", "42"}, {"username", "amy"}}}}}}}
             .dump() +
         "\n";
}

// `count` events with the texts "post 1", "post 2", ...
std::vector<std::string> events(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i)
    lines.push_back(event(std::to_string(i), "post " + std::to_string(i)));
  return lines;
}

class StreamCommands : public ::testing::Test {
 protected:
  // The app's rules, when an add whose outcome is unknown has them listed:
  // none of this run's.
  StreamCommands() { fake.on_get(kRules, Reply::json(R"({"meta":{"result_count":0}})")); }

  // Rules 1 and 2 added, then deleted; the filtered stream answers `stream`.
  void serve_filter(Reply stream) {
    fake.clear_requests();
    fake.on_post(kRules, {added({"1", "2"}), deleted()}).on_get(kFilter, std::move(stream));
  }
  void serve_filter(std::vector<std::string> lines) {
    serve_filter(Reply::stream(std::move(lines)));
  }

  FakeService fake;
  VellSession vell{fake};
  EnvGuard env;
};

TEST_F(StreamCommands, EachFilteredCommandAddsItsRulesReadsAndDeletesThem) {
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/following",
              Reply::json(R"({"data":[{"id":"201"},{"id":"202"}],"meta":{}})"))
      .on_get("/2/lists/55/members", Reply::json(R"({"data":[{"id":"301"}],"meta":{}})"))
      .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/owned_lists", Reply::fixture("v2_lists.json"))
      .on_get("/2/lists/5001/members", Reply::json(R"({"data":[{"id":"302"}],"meta":{}})"));
  // Rules 1 and 2 added, then deleted; one post on the stream.
  const std::vector<Answer> filter = {
      {"POST", kRules, {added({"1", "2"}), deleted()}},
      {"GET", kFilter, {Reply::stream({event("1", "hi")})}},
  };
  // The reads before the rules, then the add, the stream and the delete.
  const auto road = [](Lines lookups) {
    lookups.insert(lookups.end(), {std::string("POST ") + kRules + " bearer",
                                   std::string("GET ") + kFilter + " bearer",
                                   std::string("POST ") + kRules + " bearer"});
    return lookups;
  };
  struct Row {
    CommandCase command;
    Lines rules;
    Pairs stream_query;
  };
  const std::string no_rule = "\xE3\x81\xAE lang:ja";
  const Row rows[] = {
      // Each keyword is one term, however many words it holds; blank ones drop out.
      {{.words = {"stream", "search", "cats", " big dogs ", " \t"},
        .answers = filter,
        .err = "",
        .requests = road({})},
       {"cats OR big dogs"},
       kPostFields},
      // User ids are trimmed and never looked up.
      {{.words = {"stream", "users", " 12 ", "34"},
        .answers = filter,
        .err = "",
        .requests = road({})},
       {"from:12 OR from:34"},
       kPostFields},
      {{.words = {"stream", "timeline"},
        .answers = filter,
        .err = "",
        .requests = road({"GET /2/users/me oauth", "GET /2/users/101/following bearer"})},
       {"from:201 OR from:202"},
       kPostFields},
      {{.words = {"stream", "list", "55", "--id"},
        .answers = filter,
        .err = "",
        .requests = road({"GET /2/lists/55/members bearer"})},
       {"from:301"},
       kPostFields},
      // A list of the active user's, by its slug.
      {{.words = {"stream", "list", "harbour-friends"},
        .answers = filter,
        .err = "",
        .requests =
            road({"GET /2/users/by/username/alice bearer", "GET /2/users/101/owned_lists bearer",
                  "GET /2/lists/5001/members bearer"})},
       {"from:302"},
       kPostFields},
      {{.words = {"matrix"}, .answers = filter, .err = "", .requests = road({})},
       {no_rule},
       {{"tweet.fields", "text"}}},
      {{.words = {"stream", "matrix"}, .answers = filter, .err = "", .requests = road({})},
       {no_rule},
       {{"tweet.fields", "text"}}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    const auto requests = fake.requests();
    ASSERT_EQ(requests.size(), row.command.requests->size());
    const std::size_t add = requests.size() - 3;
    EXPECT_EQ(requests[add].json(), add_body(row.rules));
    EXPECT_EQ(requests[add].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[add + 1].query, row.stream_query);
    EXPECT_EQ(requests[add + 1].header("Accept"), "application/json");
    EXPECT_EQ(requests[add + 2].json(), delete_body({"1", "2"}));
  });
}

TEST_F(StreamCommands, TermsArePackedIntoRulesOfAtMost512Bytes) {
  const std::string a(250, 'a');
  const std::string b(258, 'b');  // a OR b: exactly 512 bytes
  const std::string long_term(600, 'l');
  serve_filter(Lines{});
  ASSERT_EQ(vell.run({"stream", "search", a, b, "c", long_term, "d", "e"}).status, 0);
  const auto adds = fake.requests("POST", kRules);
  ASSERT_EQ(adds.size(), 2u);
  EXPECT_EQ(adds[0].json(), add_body({a + " OR " + b, "c", long_term, "d OR e"}));

  // One byte more and the second term starts a rule of its own.
  serve_filter(Lines{});
  ASSERT_EQ(vell.run({"stream", "search", a, b + "b"}).status, 0);
  EXPECT_EQ(fake.requests("POST", kRules)[0].json(), add_body({a, b + "b"}));
}

TEST_F(StreamCommands, PostsInEachLayout) {
  const std::string lines = testing::read_fixture("stream_events.jsonl");
  // Rules 1 and 2 added, then deleted; the events split mid-line, as a
  // network would.
  const std::vector<Answer> filter = {
      {"POST", kRules, {added({"1", "2"}), deleted()}},
      {"GET", kFilter, {Reply::stream({lines.substr(0, 100), lines.substr(100)})}},
  };
  const CommandCase layouts[] = {
      {.words = {"stream", "search", "cats"}, .answers = filter, .golden = "stream_posts.txt"},
      {.words = {"stream", "search", "cats", "--long"},
       .answers = filter,
       .golden = "stream_posts_long.txt"},
      {.words = {"stream", "search", "cats", "--csv", "--long"},
       .answers = filter,
       .golden = "stream_posts.csv"},
  };
  run_cases(fake, vell, layouts);
}

// A line break in a post's text or in its author's name is one blank in
// the column lines: one event, one line.
TEST_F(StreamCommands, ColumnLinesKeepEachEventOnOneLine) {
  const Json post = {{"data", {{"id", "16"}, {"text", "a\r\nb\rc\nd"}, {"author_id", "7"}}},
                     {"includes", {{"users", {{{"id", "7"}, {"username", "e\nvil"}}}}}}};
  fake.on_post(kRules, {added({"1"}), deleted()})
      .on_get(kFilter, Reply::stream({post.dump() + "\n"}));
  const VellOutcome run = vell.run({"stream", "search", "cats", "--long"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ID                  Posted at     Screen name           Text\n"
            "16                                @e vil                a b c d\n");
}

TEST_F(StreamCommands, TheSampleStreamAddsNoRules) {
  fake.on_get(kSample, Reply::stream({event("5", "sampled")}));
  const VellOutcome run = vell.run({"stream", "all", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ID,Posted at,Screen name,Text\n5,,amy,sampled\n");
  EXPECT_EQ(request_lines(fake.requests()), (Lines{std::string("GET ") + kSample + " bearer"}));
  EXPECT_EQ(fake.requests()[0].query, kPostFields);
}

TEST_F(StreamCommands, TheEventLimitStopsTheStream) {
  struct Case {
    std::optional<std::string> vell_limit;
    std::optional<std::string> quib_limit;
    std::size_t printed;
  };
  const Case cases[] = {
      {"3", std::nullopt, 3},  {"+3", std::nullopt, 3}, {" 3", std::nullopt, 7},
      {"3 ", std::nullopt, 7}, {"-3", std::nullopt, 7}, {"", std::nullopt, 7},
      {"abc", "5", 7},         {std::nullopt, "5", 5},  {"0", std::nullopt, 1},
      {"\xff", "2", 2},  // not UTF-8: the other variable decides
  };
  for (const Case& c : cases) {
    env.set("VELL_STREAM_MAX_EVENTS", c.vell_limit);
    env.set("QUIB_STREAM_MAX_EVENTS", c.quib_limit);
    SCOPED_TRACE(c.vell_limit.value_or("unset") + "/" + c.quib_limit.value_or("unset"));
    // Seven posts between other events, and a stream that stays open: only
    // the limit can end it early.
    std::vector<std::string> lines = events(7);
    lines.insert(lines.begin() + 1, "{\"errors\":[{\"title\":\"x\"}]}\n");
    Reply stream = Reply::stream(lines);
    if (c.printed < 7) stream.then_silence(std::chrono::seconds(60));
    serve_filter(stream);
    const VellOutcome run = vell.run({"stream", "search", "cats", "--csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.printed + 1);
    EXPECT_EQ(fake.requests("POST", kRules).size(), 2u);
  }
}

TEST_F(StreamCommands, TheMatrixKeepsKanaAndPunctuationLastFirst) {
  env.set("VELL_STREAM_MAX_EVENTS", "2");
  // Five hiragana, an ideographic comma, two kanji; Latin only; katakana only.
  serve_filter({R"({"data":{"text":"あいうえお、漢字"}})"
                "\n",
                R"({"data":{"text":"Latin only"}})"
                "\n",
                R"({"data":{"text":"カタカナ"}})"
                "\n",
                R"({"text":"ゆめ!"})"
                "\n",
                R"({"data":{"text":"まだ"}})"
                "\n"});
  const VellOutcome run = vell.run({"matrix"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "\x1b[1;32;40m、おえういあ\x1b[0m\x1b[1;32;40mめゆ\x1b[0m");

  // A limit of 0 stops after the first post, printed or not.
  env.set("VELL_STREAM_MAX_EVENTS", "0");
  serve_filter({R"({"data":{"text":"Latin"}})"
                "\n",
                R"({"data":{"text":"あ"}})"
                "\n"});
  EXPECT_EQ(vell.run({"stream", "matrix"}).out, "");
}

TEST_F(StreamCommands, OnlyTheRulesThatWereCreatedAreDeleted) {
  struct Case {
    const char* label;
    Lines words;
    Reply add_answer;
    std::size_t adds;
    std::optional<Json> delete_request;
    std::size_t listings;  // of the app's rules, to find this run's by their tags
  };
  const Case cases[] = {
      {"numeric ids",
       {"stream", "search", "cats"},
       added({"1", 2, "3"}),
       1,
       delete_body({"1", "3"}),
       0},
      // Fewer ids than rules: the listing holds none of this run's.
      {"no data", {"stream", "search", "cats"}, Reply::json(R"({"meta":{}})"), 1, std::nullopt, 1},
      // No rule request at all; the stream still opens.
      {"blank keywords", {"stream", "search", " ", "\t"}, added({"1"}), 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    fake.on_post(kRules, {c.add_answer, deleted()})
        .on_get(kFilter, Reply::stream({event("1", "x")}));
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << c.label << ": " << run.err;
    EXPECT_EQ(run.out, "   @amy\n   x\n\n") << c.label;
    const auto rules = fake.requests("POST", kRules);
    ASSERT_EQ(rules.size(), c.adds + (c.delete_request ? 1u : 0u)) << c.label;
    if (c.delete_request) {
      EXPECT_EQ(rules.back().json(), *c.delete_request) << c.label;
    }
    EXPECT_EQ(fake.count("GET", kFilter), 1u) << c.label;
    EXPECT_EQ(fake.count("GET", kRules), c.listings) << c.label;
  }
}

TEST_F(StreamCommands, FailuresAroundTheStream) {
  // The add fails: its error; no stream, no delete.
  fake.on_post(kRules, Reply::error(403, "Rule limit reached"));
  VellOutcome run = vell.run({"stream", "search", "cats", "--long"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vell: Rule limit reached\n");
  EXPECT_EQ(request_lines(fake.requests()), (Lines{std::string("POST ") + kRules + " bearer"}));

  // The stream fails after the rules were added: they are deleted all the
  // same, and a delete that fails is told beside the stream's error.
  fake.clear_requests();
  fake.on_post(kRules, {added({"1"}), Reply::error(500, "delete failed")})
      .on_get(kFilter, Reply::error(503, "Service Unavailable"));
  run = vell.run({"stream", "search", "cats", "--long"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("ID  ")) << run.out;  // the heading went out first
  EXPECT_EQ(run.err, "Stream rules not deleted: delete failed\nvell: Service Unavailable\n");
  const auto rules = fake.requests("POST", kRules);
  ASSERT_EQ(rules.size(), 4u);  // the add, and the delete tried three times
  EXPECT_EQ(rules[1].json(), delete_body({"1"}));

  // A good stream whose delete fails: the rules may remain, and the run fails.
  fake.clear_requests();
  fake.on_post(kRules, {added({"1"}), Reply::error(400, "Invalid rule id")})
      .on_get(kFilter, Reply::stream({event("1", "kept")}));
  run = vell.run({"stream", "users", "12"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "   @amy\n   kept\n\n");
  EXPECT_EQ(run.err, "Stream rules not deleted: Invalid rule id\n");
}

TEST_F(StreamCommands, RulesOfAnAddWithAnUnknownOutcomeAreFoundByTheirTags) {
  const Reply busy = Reply::error(503, "Service Unavailable");
  // Rule 9 carries this run's tag, rule 8 that of another client.
  const Json rules = {{{"id", "8"}, {"value", "cats"}, {"tag", "other-client"}},
                      {{"id", "9"}, {"value", "cats"}, {"tag", std::string(kTagHead) + "0"}}};
  const Reply listing = Reply::json_value({{"data", rules}, {"meta", {{"result_count", 2}}}});
  // The same rules on a first page that names a next one.
  const Reply first_page =
      Reply::json_value({{"data", rules}, {"meta", {{"result_count", 2}, {"next_token", "p2"}}}});
  struct Case {
    const char* label;
    std::vector<Reply> adds;
    std::vector<Reply> listings;
    Json delete_request;
    std::size_t streams;
    std::string err;
  };
  const Case cases[] = {
      // The add fails after three 5xx answers: no stream, but what it may
      // have made is deleted; the add's error is the run's.
      {"failed add",
       {busy, busy, busy},
       {listing},
       delete_body({"9"}),
       0,
       "vell: Service Unavailable\n"},
      // A retried add whose listing fails: the known id still goes, but
      // others of this run may remain, and the run says so.
      {"listing fails",
       {busy, added({"1"})},
       {Reply::error(400, "Bad listing")},
       delete_body({"1"}),
       1,
       "Stream rules not deleted: Bad listing\n"},
      // The same when it fails on its second page: the ids found go too.
      {"listing fails mid-way",
       {busy, added({"1"})},
       {first_page, Reply::error(400, "Bad page")},
       delete_body({"1", "9"}),
       1,
       "Stream rules not deleted: Bad page\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    std::vector<Reply> posts = c.adds;
    posts.push_back(deleted());
    fake.on_post(kRules, posts)
        .on_get(kRules, c.listings)
        .on_get(kFilter, Reply::stream({event("1", "x")}));
    const VellOutcome run = vell.run({"stream", "search", "cats"});
    EXPECT_EQ(run.status, 1) << c.label;
    EXPECT_EQ(run.err, c.err) << c.label;
    const auto rules = fake.requests("POST", kRules);
    ASSERT_EQ(rules.size(), c.adds.size() + 1) << c.label;
    EXPECT_EQ(rules.back().json(), c.delete_request) << c.label;
    EXPECT_EQ(fake.count("GET", kRules), c.listings.size()) << c.label;
    EXPECT_EQ(fake.count("GET", kFilter), c.streams) << c.label;
  }
}

TEST_F(StreamCommands, ALookupThatFailsEndsTheCommandBeforeAnyRule) {
  fake.on_get("/2/users/101/following", Reply::error(403, "User has been suspended"))
      .on_get("/2/users/by/username/bob", Reply::json(R"({"data":[]})"))
      .on_get("/2/lists/55/members", Reply::error(403, "You cannot view this list"))
      .on_post(kRules, added({"1"}))
      .on_get(kFilter, Reply::stream({event("1", "never read")}));
  // The answer about the authenticated account.
  const auto me = [](Reply answer) {
    return std::vector<Answer>{{"GET", "/2/users/me", {std::move(answer)}}};
  };
  const Reply alice = Reply::fixture("v2_user.json");
  // Each fails printing nothing, not even a heading.
  const CommandCase cases[] = {
      {.words = {"stream", "timeline"},
       .answers = me(Reply::error(401, "Could not authenticate you.")),
       .status = 1,
       .out = "",
       .err = "vell: Could not authenticate you.\n",
       .requests = Lines{"GET /2/users/me oauth"}},
      // A record without an id: there is nobody whose followings to read.
      {.words = {"stream", "timeline", "--csv"},
       .answers = me(Reply::json(R"({"data":{"username":"alice"}})")),
       .status = 1,
       .out = "",
       .err = "vell: Could not find the authenticated user's id\n",
       .requests = Lines{"GET /2/users/me oauth"}},
      {.words = {"stream", "timeline", "--long"},
       .answers = me(alice),
       .status = 1,
       .out = "",
       .err = "vell: User has been suspended\n",
       .requests = Lines{"GET /2/users/me oauth", "GET /2/users/101/following bearer"}},
      {.words = {"stream", "list", "bob/harbour"},
       .answers = me(alice),
       .status = 1,
       .out = "",
       .err = "vell: Could not find user 'bob'\n",
       .requests = Lines{"GET /2/users/by/username/bob bearer"}},
      {.words = {"stream", "list", "55", "--id"},
       .answers = me(alice),
       .status = 1,
       .out = "",
       .err = "vell: You cannot view this list\n",
       .requests = Lines{"GET /2/lists/55/members bearer"}},
  };
  run_cases(fake, vell, cases);
}

TEST_F(StreamCommands, NobodyToFollowSendsNothing) {
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/following", Reply::json(R"({"meta":{"result_count":0}})"))
      .on_get("/2/lists/55/members", Reply::json(R"({"meta":{"result_count":0}})"));
  run_cases(
      fake, vell,
      cases_for({{"stream", "timeline", "--csv"}, {"stream", "list", "55", "-i"}}, {.out = ""}),
      [&](const CommandCase&, const VellOutcome&) {
        EXPECT_EQ(fake.count("POST", kRules) + fake.count("GET", kFilter), 0u);
      });
}

}  // namespace
}  // namespace vell
