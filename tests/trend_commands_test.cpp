// The trends of a place and the trend locations end to end: the one app-only
// read each sends, the lines and listings printed, and the answers that
// print nothing or fail.
#include <gtest/gtest.h>

#include "support/fake_service.h"
#include "support/golden.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::FakeService;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

constexpr const char* kLocations = "/1.1/trends/available.json";

class TrendCommands : public ::testing::Test {
 protected:
  FakeService fake;
  VellSession vell{fake};
};

TEST_F(TrendCommands, TrendsOfAPlaceOneNameALine) {
  fake.on_get("/2/trends/by/woeid/1", Reply::fixture("trends.json"))
      .on_get("/2/trends/by/woeid/23424775", Reply::fixture("trends.json"));
  struct Case {
    Lines words;
    std::string path;
    Pairs query;
    std::string out;
  };
  // A "trend_name" that is not a string hides the element, even beside a
  // "name"; an empty name is still a line.
  const Case cases[] = {
      {{"trends"},
       "/2/trends/by/woeid/1",
       {{"max_trends", "50"}},
       "#HarbourDay\nLow tide\nQuay market\n\n#gulls\nBell \\x1b[2Jringing\n"},
      {{"trends", "23424775", "ignored"},
       "/2/trends/by/woeid/23424775",
       {{"max_trends", "50"}},
       "#HarbourDay\nLow tide\nQuay market\n\n#gulls\nBell \\x1b[2Jringing\n"},
      {{"trends", "--exclude-hashtags"},
       "/2/trends/by/woeid/1",
       {{"max_trends", "50"}, {"trend.fields", "trend_name,tweet_count"}},
       "Low tide\nQuay market\n\nBell \\x1b[2Jringing\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    const VellOutcome run = vell.run(c.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.words.back();
    EXPECT_EQ(request_lines(fake.requests()), (Lines{"GET " + c.path + " bearer"}));
    EXPECT_EQ(fake.requests()[0].query, c.query) << c.words.back();
  }
}

TEST_F(TrendCommands, ThePlaceIdIsOnePathSegment) {
  const std::pair<std::string, std::string> places[] = {
      {"1/../x", "/2/trends/by/woeid/1%2F..%2Fx"},
      {"..", "/2/trends/by/woeid/%2E%2E"},
      {"1?max_trends=1#", "/2/trends/by/woeid/1%3Fmax_trends%3D1%23"},
  };
  for (const auto& [place, path] : places) {
    fake.clear_requests();
    fake.on_get(path, Reply::json(R"({"data": [{"trend_name": "safe"}]})"));
    const VellOutcome run = vell.run({"trends", place});
    EXPECT_EQ(run.out, "safe\n") << place << ": " << run.err;
    EXPECT_EQ(request_lines(fake.requests()), (Lines{"GET " + path + " bearer"}));
    EXPECT_EQ(fake.requests()[0].query, (Pairs{{"max_trends", "50"}})) << place;
  }
  fake.clear_requests();
  const VellOutcome empty = vell.run({"trends", ""});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "vell: Place id must not be empty\n");
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(TrendCommands, AnswersWithoutTrendsPrintNothingAndErrorsFail) {
  struct Case {
    Reply answer;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {Reply::json("{}"), 0, ""},
      {Reply::json(R"({"data": {"trend_name": "not a list"}})"), 0, ""},
      {Reply::json(R"([{"trend_name": "a bare list"}])"), 0, ""},
      {Reply::status_only(200), 0, ""},
      {Reply::json(R"({"data": [], "errors": [{"message": "partial"}]})"), 0, ""},
      // Errors and no data: the service's message, not an empty success.
      {Reply::json(R"({"errors": [{"message": "Invalid woeid"}]})"), 1, "vell: Invalid woeid\n"},
      {Reply::error(404, "Not found"), 1, "vell: Not found\n"},
      // Sent once: no retry even for a busy service.
      {Reply::error(503, "Over capacity"), 1, "vell: Over capacity\n"},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    fake.on_get("/2/trends/by/woeid/1", c.answer);
    const VellOutcome run = vell.run({"trends"});
    EXPECT_EQ(run.status, c.status) << c.answer.body;
    EXPECT_EQ(run.out, "") << c.answer.body;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(fake.requests().size(), 1u) << c.answer.body;
  }
}

TEST_F(TrendCommands, TrendLocationsInEachLayout) {
  fake.on_get(kLocations, Reply::fixture("trend_locations.json"));
  const std::pair<Lines, const char*> layouts[] = {
      {{"trend_locations", "--csv", "--long"}, "trend_locations.csv"},
      {{"locations", "-l"}, "trend_locations_long.txt"},
      {{"trend_locations"}, "trend_locations_names.txt"},
  };
  for (const auto& [words, golden] : layouts) {
    const VellOutcome run = vell.run(words);
    EXPECT_EQ(run.status, 0) << golden << ": " << run.err;
    testing::expect_golden(golden, run.out);
  }
  EXPECT_EQ(request_lines(fake.requests()), Lines(3, std::string("GET ") + kLocations + " bearer"));
  EXPECT_TRUE(fake.requests()[0].query.empty());

  // The listing options reach the printer.
  const std::pair<Lines, std::string> orders[] = {
      {{"trend_locations", "-s", "woeid", "-r"},
       "Canada\nBristol\nSaint-Jean, Québec\nWinnipeg\nWorldwide\n"},
      {{"trend_locations", "--unsorted"},
       "Worldwide\nWinnipeg\nBristol\nCanada\nSaint-Jean, Québec\n"},
  };
  for (const auto& [words, out] : orders) {
    EXPECT_EQ(vell.run(words).out, out) << words[2];
  }
}

TEST_F(TrendCommands, TrendLocationsAnswersThatAreNoListing) {
  const Reply not_arrays[] = {Reply::json(R"({"woeid": 1, "name": "Worldwide"})"),
                              Reply::json(R"("Worldwide")"), Reply::status_only(200)};
  for (const Reply& answer : not_arrays) {
    fake.on_get(kLocations, answer);
    EXPECT_EQ(vell.run({"trend_locations", "-c"}).out, "WOEID,Parent ID,Type,Name,Country\n")
        << answer.body;
    const VellOutcome names = vell.run({"trend_locations"});
    EXPECT_EQ(names.status, 0);
    EXPECT_EQ(names.out, "") << answer.body;
  }

  const std::pair<Reply, std::string> failures[] = {
      {Reply::json(R"({"errors": [{"message": "Sorry, that page does not exist"}]})"),
       "vell: Sorry, that page does not exist\n"},
      {Reply::error(503, "Over capacity"), "vell: Over capacity\n"},
  };
  for (const auto& [answer, err] : failures) {
    fake.clear_requests();
    fake.on_get(kLocations, answer);
    const VellOutcome run = vell.run({"trend_locations", "--csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");  // not even the heading
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(fake.requests().size(), 1u);
  }
}

}  // namespace
}  // namespace vell
