// The trends of a place and the trend locations end to end: the one app-only
// read each sends, the lines and listings printed, and the answers that
// print nothing or fail.
#include <gtest/gtest.h>

#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::Answer;
using testing::CommandCase;
using testing::FakeService;
using testing::Pairs;
using testing::Reply;
using testing::request_lines;
using testing::run_cases;
using testing::VellOutcome;
using testing::VellSession;

using Lines = std::vector<std::string>;

// The locations are read from a 1.1 path, unlike the trends of a place, which come from /2/.
constexpr const char* kLocations = "/1.1/trends/available.json";

// The default setup supplies a bearer token, so no token request appears among the recorded ones
// and a test can expect exactly one request for a run.
class TrendCommands : public ::testing::Test {
 protected:
  FakeService fake;
  VellSession vell{fake};
};

TEST_F(TrendCommands, TrendsOfAPlaceOneNameALine) {
  // Without a place the command asks for id 1. Both places give the same trends, so differences
  // between the rows' listings come from the options.
  fake.on_get("/2/trends/by/woeid/1", Reply::fixture("trends.json"))
      .on_get("/2/trends/by/woeid/23424775", Reply::fixture("trends.json"));
  // The query is compared as a whole. --exclude-hashtags adds trend.fields to it, and the program
  // also drops the names starting with '#' from the answer; the empty name stays. A further word
  // after the place id changes nothing.
  struct Row {
    CommandCase command;
    Pairs query;
  };
  // A "trend_name" that is not a string hides the element, even beside a
  // "name"; an empty name is still a line.
  const Row rows[] = {
      {{.words = {"trends"},
        .out = "#HarbourDay\nLow tide\nQuay market\n\n#gulls\nBell \\x1b[2Jringing\n",
        .requests = Lines{"GET /2/trends/by/woeid/1 bearer"}},
       {{"max_trends", "50"}}},
      {{.words = {"trends", "23424775", "ignored"},
        .out = "#HarbourDay\nLow tide\nQuay market\n\n#gulls\nBell \\x1b[2Jringing\n",
        .requests = Lines{"GET /2/trends/by/woeid/23424775 bearer"}},
       {{"max_trends", "50"}}},
      {{.words = {"trends", "--exclude-hashtags"},
        .out = "Low tide\nQuay market\n\nBell \\x1b[2Jringing\n",
        .requests = Lines{"GET /2/trends/by/woeid/1 bearer"}},
       {{"max_trends", "50"}, {"trend.fields", "trend_name,tweet_count"}}},
  };
  run_cases(fake, vell, rows, [&](const Row& row, const VellOutcome&) {
    EXPECT_EQ(fake.requests()[0].query, row.query);
  });
}

TEST_F(TrendCommands, ThePlaceIdIsOnePathSegment) {
  // The answer is registered under the encoded path alone, so the printed "safe" shows that the
  // request reached exactly that path.
  const auto safe = [](const char* path) {
    return std::vector<Answer>{
        {"GET", path, {Reply::json(R"({"data": [{"trend_name": "safe"}]})")}}};
  };
  // A '/' becomes %2F, '?' becomes %3F, '=' becomes %3D and '#' becomes %23, so typed text cannot
  // open a new segment, a query or a fragment. Dots are encoded when they are the whole segment,
  // as in "..", which a URL reader would take as a step up; in "1/../x" they stay, because the
  // encoded slashes already make it one ordinary segment.
  const CommandCase cases[] = {
      {.words = {"trends", "1/../x"},
       .answers = safe("/2/trends/by/woeid/1%2F..%2Fx"),
       .out = "safe\n",
       .requests = Lines{"GET /2/trends/by/woeid/1%2F..%2Fx bearer"}},
      {.words = {"trends", ".."},
       .answers = safe("/2/trends/by/woeid/%2E%2E"),
       .out = "safe\n",
       .requests = Lines{"GET /2/trends/by/woeid/%2E%2E bearer"}},
      {.words = {"trends", "1?max_trends=1#"},
       .answers = safe("/2/trends/by/woeid/1%3Fmax_trends%3D1%23"),
       .out = "safe\n",
       .requests = Lines{"GET /2/trends/by/woeid/1%3Fmax_trends%3D1%23 bearer"}},
  };
  run_cases(fake, vell, cases, [&](const CommandCase&, const VellOutcome&) {
    // The typed "?max_trends=1" stayed in the path, so the query still holds the program's own 50.
    EXPECT_EQ(fake.requests()[0].query, (Pairs{{"max_trends", "50"}}));
  });
  fake.clear_requests();
  // An empty id would leave the path ending in "/by/woeid/", so it is refused before anything is
  // sent.
  const VellOutcome empty = vell.run({"trends", ""});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "vell: Place id must not be empty\n");
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(TrendCommands, AnswersWithoutTrendsPrintNothingAndErrorsFail) {
  const auto answer = [](Reply reply) {
    return std::vector<Answer>{{"GET", "/2/trends/by/woeid/1", {std::move(reply)}}};
  };
  // What decides is whether the answer has "data". With it, even as an empty list, errors beside
  // it are passed over and the status is 0; errors without it make the run fail. Trends count only
  // as a list under "data", so a bare list prints nothing.
  const CommandCase cases[] = {
      {.name = "an empty object",
       .words = {"trends"},
       .answers = answer(Reply::json("{}")),
       .out = "",
       .err = ""},
      {.name = "data that is no list",
       .words = {"trends"},
       .answers = answer(Reply::json(R"({"data": {"trend_name": "not a list"}})")),
       .out = "",
       .err = ""},
      {.name = "a bare list",
       .words = {"trends"},
       .answers = answer(Reply::json(R"([{"trend_name": "a bare list"}])")),
       .out = "",
       .err = ""},
      {.name = "no body",
       .words = {"trends"},
       .answers = answer(Reply::status_only(200)),
       .out = "",
       .err = ""},
      {.name = "no trends beside errors",
       .words = {"trends"},
       .answers = answer(Reply::json(R"({"data": [], "errors": [{"message": "partial"}]})")),
       .out = "",
       .err = ""},
      // Errors and no data: the service's message, not an empty success.
      {.name = "errors only",
       .words = {"trends"},
       .answers = answer(Reply::json(R"({"errors": [{"message": "Invalid woeid"}]})")),
       .status = 1,
       .out = "",
       .err = "vell: Invalid woeid\n"},
      {.name = "404",
       .words = {"trends"},
       .answers = answer(Reply::error(404, "Not found")),
       .status = 1,
       .out = "",
       .err = "vell: Not found\n"},
      // Sent once: no retry even for a busy service.
      {.name = "503",
       .words = {"trends"},
       .answers = answer(Reply::error(503, "Over capacity")),
       .status = 1,
       .out = "",
       .err = "vell: Over capacity\n"},
  };
  // The 503 case is covered too: a timeline page is tried three times, a trends read once.
  run_cases(fake, vell, cases,
            [&](const CommandCase&, const VellOutcome&) { EXPECT_EQ(fake.requests().size(), 1u); });
}

TEST_F(TrendCommands, TrendLocationsInEachLayout) {
  fake.on_get(kLocations, Reply::fixture("trend_locations.json"));
  const Lines read = {std::string("GET ") + kLocations + " bearer"};
  // The first case gives both --csv and --long, and the CSV layout wins.
  const CommandCase layouts[] = {
      {.words = {"trend_locations", "--csv", "--long"},
       .golden = "trend_locations.csv",
       .requests = read},
      {.words = {"locations", "-l"}, .golden = "trend_locations_long.txt", .requests = read},
      {.words = {"trend_locations"}, .golden = "trend_locations_names.txt", .requests = read},
  };
  // The listing options work on the answer after it is read, so none of them may show up in the
  // query.
  run_cases(fake, vell, layouts, [&](const CommandCase&, const VellOutcome&) {
    EXPECT_TRUE(fake.requests()[0].query.empty());
  });

  // The listing options reach the printer.
  const CommandCase orders[] = {
      {.words = {"trend_locations", "-s", "woeid", "-r"},
       .out = "Canada\nBristol\nSaint-Jean, Québec\nWinnipeg\nWorldwide\n"},
      {.words = {"trend_locations", "--unsorted"},
       .out = "Worldwide\nWinnipeg\nBristol\nCanada\nSaint-Jean, Québec\n"},
  };
  // These cases name no answers of their own and rely on the one registered at the top of the
  // test. --unsorted keeps the service's order, while -r turns the sorted ids round, which puts
  // Worldwide last.
  run_cases(fake, vell, orders);
}

TEST_F(TrendCommands, TrendLocationsAnswersThatAreNoListing) {
  // The first two are valid JSON but no array, and the third has no body; all three count as an
  // empty listing and not as an error.
  const std::pair<const char*, Reply> not_arrays[] = {
      {"an object", Reply::json(R"({"woeid": 1, "name": "Worldwide"})")},
      {"a string", Reply::json(R"("Worldwide")")},
      {"no body", Reply::status_only(200)}};
  for (const auto& [name, answer] : not_arrays) {
    SCOPED_TRACE(name);
    fake.on_get(kLocations, answer);
    // An empty CSV listing still has its heading, so a reader of the output finds the columns; the
    // plain list of names has none and prints nothing.
    EXPECT_EQ(vell.run({"trend_locations", "-c"}).out, "WOEID,Parent ID,Type,Name,Country\n");
    const VellOutcome names = vell.run({"trend_locations"});
    EXPECT_EQ(names.status, 0);
    EXPECT_EQ(names.out, "");
  }

  // An object with "errors" fails, while the plain object above passed as an empty listing. The
  // heading must be absent here, so it may not be written before the answer has been read and
  // judged.
  const CommandCase failures[] = {
      {.name = "errors only",
       .words = {"trend_locations", "--csv"},
       .answers = {{"GET",
                    kLocations,
                    {Reply::json(
                        R"({"errors": [{"message": "Sorry, that page does not exist"}]})")}}},
       .status = 1,
       .out = "",  // not even the heading
       .err = "vell: Sorry, that page does not exist\n"},
      {.name = "503",
       .words = {"trend_locations", "--csv"},
       .answers = {{"GET", kLocations, {Reply::error(503, "Over capacity")}}},
       .status = 1,
       .out = "",
       .err = "vell: Over capacity\n"},
  };
  run_cases(fake, vell, failures,
            [&](const CommandCase&, const VellOutcome&) { EXPECT_EQ(fake.requests().size(), 1u); });
}

}  // namespace
}  // namespace vell
