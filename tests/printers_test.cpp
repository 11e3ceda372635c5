/*
 * Runs fixture records and small inline JSON records through the tweet, user, list and
 * trend-location printers and checks the exact text that reaches an in-memory stream. A test names
 * a layout by its flags: with_flags builds the options, and read_print_format and
 * read_listing_order turn them into the printers' arguments. The golden tests go through
 * expect_goldens, which fixes the time zone and compares each print with a stored file, while the
 * other tests spell the expected text out in place. The shared kClock holds "now" still, so
 * relative dates do not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/option_values.h"
#include "output/list_printers.h"
#include "output/post_printers.h"
#include "output/trend_location_printer.h"
#include "output/user_printers.h"
#include "records/normalize.h"
#include "support/golden.h"
#include "support/paths.h"
#include "support/zone_guard.h"

namespace vell {
namespace {

// A POSIX rule written out in full, so no zone database is needed: one hour ahead of UTC, two from
// the last Sunday in March to the last Sunday in October. At the instant of kClock, in July, local
// time is therefore 02:00.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kWebBase = "https://x.example";

// 2024-07-01T00:00:00Z
const Clock kClock = fixed_clock(Instant{1719792000, 0});

Json fixture(const std::string& name) { return testing::read_fixture_json(name); }

// Copies the elements of a JSON array into a vector, which is the form the listing printers take.
std::vector<Json> elements(const Json& array) { return {array.begin(), array.end()}; }

// Gives all six flags an explicit false before switching on the given ones, so the readers find a
// value for each flag and a test lists only what it turns on. A flag the readers come to need
// belongs in this list too.
ParsedOptions with_flags(std::initializer_list<const char*> given) {
  ParsedOptions options;
  for (const char* name : {"csv", "long", "reverse", "relative_dates", "decode_uris", "unsorted"}) {
    options.set_flag(name, false);
  }
  // The option is present but holds no value, which selects the default order. A test that wants
  // another order overwrites it afterwards with set_text.
  options.set_text("sort", std::nullopt);
  for (const char* name : given) options.set_flag(name, true);
  return options;
}

using Printer = std::function<void(const ParsedOptions&, OutputStream&)>;

// One expected file and the flags that produce it. The flag names live in a temporary array that
// ends with the statement calling expect_goldens, so a Golden must not be kept in a longer-lived
// container.
struct Golden {
  const char* file;
  std::initializer_list<const char*> flags;
};

// Prints once per golden, with fresh options and a fresh stream each time, so that no output or
// flag carries over from one file to the next.
void expect_goldens(const Printer& print, std::initializer_list<Golden> goldens) {
  // Stays in scope for the whole loop, since local times are formed while printing. The tests that
  // print without it use records whose times are absent or unreadable, so the zone cannot change
  // their text.
  testing::ZoneGuard zone(kZone);
  for (const Golden& golden : goldens) {
    StringOutputStream out;
    print(with_flags(golden.flags), out);
    testing::expect_golden(golden.file, out.text());
  }
}

// Puts the normalized v2 posts first and then the v1 posts exactly as they were read, so one
// listing has to cope with both sources. The order matters to the goldens, which record it.
std::vector<TweetRecord> fixture_posts() {
  std::vector<TweetRecord> posts = normalize_statuses(fixture("v2_timeline.json"));
  for (const Json& post : fixture("v1_timeline.json")) posts.push_back(post);
  return posts;
}

// Mixes three sources in a fixed order: the normalized v2 list, one v1 user as read, then the
// normalized single v2 user.
std::vector<UserRecord> fixture_users() {
  std::vector<UserRecord> users = normalize_users(fixture("v2_users.json"));
  users.push_back(fixture("v1_user.json"));
  for (UserRecord& user : normalize_users(fixture("v2_user.json"))) users.push_back(user);
  return users;
}

TEST(PrintTweets, GoldenLayouts) {
  const auto posts = fixture_posts();
  // The format is read inside the lambda because the options differ for each golden. Reading it
  // once outside would print every file in the same layout.
  expect_goldens([&](const ParsedOptions& o,
                     OutputStream& out) { print_tweets(posts, read_print_format(o), out, kClock); },
                 {{"tweets.csv", {"csv", "long"}},
                  {"tweets_long.txt", {"long", "decode_uris"}},
                  {"tweets_long_relative.txt", {"long", "relative_dates"}},
                  {"tweets_blocks.txt", {"decode_uris"}},
                  {"tweets_blocks_reversed.txt", {"reverse"}}});
}

TEST(PrintStatus, GoldenLayouts) {
  // Held by value: the array returned by fixture is a temporary that ends with this statement, so
  // a reference to its element would dangle.
  const Json post = fixture("v1_timeline.json")[0];
  expect_goldens([&](const ParsedOptions& o,
                     OutputStream& out) { print_status(post, read_print_format(o), out, kClock); },
                 {{"status.csv", {"csv", "long", "decode_uris"}},
                  {"status_long.txt", {"long"}},
                  {"status_rows.txt", {"decode_uris", "relative_dates"}}});
  // A v2 status reaches the printer only after normalizing, and is checked in the label/value
  // layout alone.
  const Json v2 = normalize_statuses(fixture("v2_timeline.json"))[0];
  expect_goldens([&](const ParsedOptions& o,
                     OutputStream& out) { print_status(v2, read_print_format(o), out, kClock); },
                 {{"status_v2_rows.txt", {}}});
}

TEST(PrintUsers, GoldenLayouts) {
  const auto users = fixture_users();
  expect_goldens(
      [&](const ParsedOptions& o, OutputStream& out) {
        print_users(users, read_print_format(o), read_listing_order(o), out, kClock);
      },
      {{"users.csv", {"csv"}},
       {"users_long.txt", {"long"}},
       {"users_long_relative.txt", {"long", "relative_dates"}},
       {"users_names.txt", {}}});
}

TEST(PrintUser, GoldenLayouts) {
  // The v2 response is normalized to a list even for a single user, so the first element is taken.
  // The v1 user below is printed as read.
  const UserRecord v2 = normalize_users(fixture("v2_user.json"))[0];
  const Json v1 = fixture("v1_user.json");
  expect_goldens([&](const ParsedOptions& o,
                     OutputStream& out) { print_user(v2, read_print_format(o), out, kClock); },
                 {{"user_v2_rows.txt", {"relative_dates"}}, {"user_v2.csv", {"csv", "long"}}});
  expect_goldens([&](const ParsedOptions& o,
                     OutputStream& out) { print_user(v1, read_print_format(o), out, kClock); },
                 {{"user_v1_rows.txt", {}}, {"user_v1_long.txt", {"long", "relative_dates"}}});
}

TEST(PrintLists, GoldenLayouts) {
  const auto lists = normalize_lists(fixture("v2_lists.json"), kWebBase);
  expect_goldens(
      [&](const ParsedOptions& o, OutputStream& out) {
        print_lists(lists, read_print_format(o), read_listing_order(o), out, kClock);
      },
      {{"lists.csv", {"csv", "long"}},
       {"lists_long_relative.txt", {"long", "relative_dates"}},
       {"lists_names.txt", {}}});
  expect_goldens(
      [&](const ParsedOptions& o, OutputStream& out) {
        // The detail view takes one record and no listing order. The fixture must hold at least
        // one list for this element to exist.
        print_list_info(lists[0], read_print_format(o), out, kClock);
      },
      {{"list_info.csv", {"csv"}}, {"list_info.txt", {}}});
}

TEST(PrintTrendLocations, GoldenLayouts) {
  const auto locations = elements(fixture("trend_locations.json"));
  expect_goldens(
      [&](const ParsedOptions& o, OutputStream& out) {
        // This printer is handed a modifiable vector, so each golden starts from its own copy.
        // Otherwise a change of order made for one layout could show up in the next.
        auto copy = locations;
        print_trend_locations(copy, read_print_format(o), read_listing_order(o), out);
      },
      {{"trend_locations.csv", {"csv", "long"}},
       {"trend_locations_long.txt", {"long"}},
       {"trend_locations_names.txt", {}}});
}

// The lines of a listing in the default layout, joined with blanks.
std::string lines_of(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c == '\n') c = ' ';
  }
  // The final line feed has become a blank and is dropped here: "a\nb\n" turns into "a b ", then
  // "a b". The check is needed because pop_back on an empty string is undefined. Text that did not
  // end in a line feed would lose a real character.
  if (!out.empty()) out.pop_back();
  return out;
}

TEST(Printers, EmptyListingsPrintNothing) {
  // The first element spells out its type so that the loop variable can be deduced; the bare
  // braces after it then convert to the same type.
  for (auto flags : {std::initializer_list<const char*>{"csv"}, {"long"}, {}}) {
    // The size is tested first because an empty list has no first element to read.
    SCOPED_TRACE(flags.size() == 0 ? "no layout flag" : *flags.begin());
    const ParsedOptions options = with_flags(flags);
    // All four printers write to this one stream, so a stray heading or blank line from any of
    // them breaks the single comparison at the end.
    StringOutputStream out;
    print_tweets({}, read_print_format(options), out, kClock);
    print_users({}, read_print_format(options), read_listing_order(options), out, kClock);
    print_lists({}, read_print_format(options), read_listing_order(options), out, kClock);
    std::vector<TrendLocation> none;
    print_trend_locations(none, read_print_format(options), read_listing_order(options), out);
    // Only the trend-location CSV has its heading in every case.
    EXPECT_EQ(out.text(), options.flag(kCsv) ? "WOEID,Parent ID,Type,Name,Country\n" : "");
  }
}

// Users, lists and trend locations receive both a format and a listing order read from the same
// options. If both led to a reversal, the two would cancel out and the listing would come out
// unreversed, which the expected strings would reveal.
TEST(Printers, ReverseTurnsEachListingRoundExactlyOnce) {
  const auto users =
      elements(Json::parse(R"([{"screen_name":"b"},{"screen_name":"a"},{"screen_name":"c"}])"));
  const auto lists = elements(Json::parse(R"([{"slug":"b"},{"slug":"a"},{"slug":"c"}])"));
  const auto locations = elements(Json::parse(R"([{"name":"b"},{"name":"a"},{"name":"c"}])"));
  // Prints the same b, a, c input through three printers, each with its own stream, and joins the
  // results into one line, so that a mismatch shows at once which listing differs.
  auto print_all = [&](std::initializer_list<const char*> flags) {
    const ParsedOptions options = with_flags(flags);
    StringOutputStream u, l, t;
    print_users(users, read_print_format(options), read_listing_order(options), u, kClock);
    print_lists(lists, read_print_format(options), read_listing_order(options), l, kClock);
    auto copy = locations;
    print_trend_locations(copy, read_print_format(options), read_listing_order(options), t);
    return lines_of(u.text()) + " | " + lines_of(l.text()) + " | " + lines_of(t.text());
  };
  // The list names read @/a because the records carry no user, which leaves the part between the
  // at sign and the slash empty.
  EXPECT_EQ(print_all({}), "a b c | @/a @/b @/c | a b c");
  EXPECT_EQ(print_all({"reverse"}), "c b a | @/c @/b @/a | c b a");
  EXPECT_EQ(print_all({"unsorted"}), "b a c | @/b @/a @/c | b a c");
  // Without sorting, the reversal works on the order of the input: b a c becomes c a b, and not
  // the c b a of the sorted case.
  EXPECT_EQ(print_all({"unsorted", "reverse"}), "c a b | @/c @/a @/b | c a b");

  // The heading stays first; only the data lines turn round.
  StringOutputStream out;
  const ParsedOptions reversed = with_flags({"csv", "reverse"});
  print_users(users, read_print_format(reversed), read_listing_order(reversed), out, kClock);
  // Cuts off the heading by starting after the first line feed. With no line feed at all, npos + 1
  // wraps to 0 and the whole text is compared, so the check still fails visibly.
  EXPECT_EQ(out.text().substr(out.text().find('\n') + 1),
            ",,,,,,,,c,,No,No,,,,\n,,,,,,,,b,,No,No,,,,\n,,,,,,,,a,,No,No,,,,\n");

  const std::vector<TweetRecord> posts = {Json::parse(R"({"id_str":"1","text":"one"})"),
                                          Json::parse(R"({"id_str":"2","text":"two"})")};
  // The user rows are still in the stream and would otherwise stand in front of the tweet listing
  // compared below.
  out.clear();
  // Tweets take no listing order: the reversal comes from the format alone, and posts 1, 2 are
  // printed as 2, 1.
  print_tweets(posts, read_print_format(with_flags({"csv", "reverse"})), out, kClock);
  EXPECT_EQ(out.text(), "ID,Posted at,Screen name,Text\n2,,,two\n1,,,one\n");
  // The caller's lists keep their order.
  EXPECT_EQ(users[0]["screen_name"], "b");
  EXPECT_EQ(posts[0]["id_str"], "1");
}

// Pins down how the detail view reads odd values. A count must be an integer within signed 64-bit
// range: -5 is kept, while 2.0, "7" and 18446744073709551615 all become 0. The source loses its
// tags, so the link leaves "Client", a lone ">" disappears and leaves two blanks in "a  b", and an
// unclosed "<" drops the rest of the text.
TEST(PrintStatus, CountsSourceAndMissingFields) {
  struct Case {
    const char* post;
    const char* csv_line;  // the data line of the CSV layout
  };
  const Case cases[] = {
      {R"({"retweet_count": 1234567, "favorite_count": -5})", ",,,,1234567,-5,,"},
      {R"({"retweet_count": 2.0, "favorite_count": "7"})", ",,,,0,0,,"},
      {R"({"retweet_count": 18446744073709551615})", ",,,,0,0,,"},
      {R"({"source": "<a href=\"https://c.example\" rel=\"nofollow\">Client</a>"})",
       ",,,,0,0,Client,"},
      {R"({"source": "a > b"})", ",,,,0,0,a  b,"},
      {R"({"source": "keep <lost"})", ",,,,0,0,keep ,"},
      // The detail view reads `screen_name` only.
      {R"({"user": {"username": "kim"}, "created_at": "never"})", ",,,,0,0,,"},
      {R"("not a post")", ",,,,0,0,,"},
  };
  for (const Case& c : cases) {
    StringOutputStream out;
    print_status(Json::parse(c.post), read_print_format(with_flags({"csv"})), out, kClock);
    EXPECT_EQ(out.text(),
              std::string("ID,Posted at,Screen name,Text,Retweets,Favorites,Source,Location\n") +
                  c.csv_line + "\n")
        << c.post;
  }

  StringOutputStream out;
  // The same count that CSV writes as 1234567 is grouped by thousands here. An empty Source still
  // has its row, whereas Location has none when there is no value.
  print_status(Json::parse(R"({"retweet_count": 1234567, "user": {"username": "kim"}})"),
               read_print_format(with_flags({})), out, kClock);
  EXPECT_EQ(out.text(),
            "ID           \n"
            "Text         \n"
            "Screen name  @\n"
            "Posted at    \n"
            "Retweets     1,234,567\n"
            "Favorites    0\n"
            "Source       \n");
}

TEST(PrintUser, FallBacksOfTheDetailView) {
  auto rows = [](const char* user) {
    StringOutputStream out;
    print_user(Json::parse(user), read_print_format(with_flags({})), out, kClock);
    return out.text();
  };
  // The rows that are present even for a user without any fields. The %s is a marker for the
  // favorites count and is replaced as plain text, not through a format function.
  const char* counts_only =
      "ID           \n"
      "Since        \n"
      "Screen name  @\n"
      "Tweets       0\n"
      "Favorites    %s\n"
      "Listed       0\n"
      "Following    0\n"
      "Followers    0\n";
  auto with_favorites = [counts_only](const char* n) {
    std::string text = counts_only;
    // replace returns a reference to the local string, but the lambda's deduced return type is a
    // plain std::string, so the caller receives a copy that outlives it.
    return text.replace(text.find("%s"), 2, n);
  };
  // A JSON null is treated like a user with no fields: every count is 0 and the optional rows are
  // missing.
  EXPECT_EQ(rows("null"), with_favorites("0"));
  // A present favourites_count wins, even when it holds no count.
  EXPECT_EQ(rows(R"({"favourites_count": null, "favorites_count": 5})"), with_favorites("0"));
  // With favourites_count absent, the other spelling supplies the 5. An empty name adds no Name
  // row, and the verified flag has no row in this view.
  EXPECT_EQ(rows(R"({"favorites_count": 5, "verified": true, "name": ""})"), with_favorites("5"));
  // A status without a time: the text alone.
  EXPECT_NE(rows(R"({"status": {"text": "one\ntwo"}})").find("\nLast update  one two\n"),
            std::string::npos);

  StringOutputStream out;
  // The listing reads counts differently from the detail view: the string "12" and
  // 18446744073709551615 are written as they stand, while null and 2.0 leave their cells empty.
  // The text "true" is not a JSON true and gives No. A full_text that is present but null hides
  // the text "hi", so the last cells stay empty.
  print_users(elements(Json::parse(R"([{"favourites_count": null, "favorites_count": 5,
      "statuses_count": 2.0, "listed_count": "12", "followers_count": 18446744073709551615,
      "verified": "true", "status": {"full_text": null, "text": "hi"}}])")),
              read_print_format(with_flags({"csv"})), ListingOrder{}, out, kClock);
  EXPECT_EQ(out.text().substr(out.text().find('\n') + 1),
            ",,,,,12,,18446744073709551615,,,No,No,,,,\n");
}

TEST(PrintListInfo, LabelledRowsLeaveOutEmptyValues) {
  auto info = [](const char* list, std::initializer_list<const char*> flags) {
    StringOutputStream out;
    print_list_info(Json::parse(list), read_print_format(with_flags(flags)), out, kClock);
    return out.text();
  };
  // An array instead of an object is read as a list without fields, so only the rows that do not
  // depend on a value remain.
  EXPECT_EQ(info("[1]", {}), "Screen name: @\nMembers: 0\nSubscribers: 0\nStatus: Not following\n");
  // The string "12" is no count here and shows as 0, while 1234 is grouped. A uri that is present
  // but null is not replaced by url, so no URL row appears.
  EXPECT_EQ(info(R"({"member_count": "12", "subscriber_count": 1234, "following": true,
                     "uri": null, "url": "https://u.example"})",
                 {}),
            "Screen name: @\nMembers: 0\nSubscribers: 1,234\nStatus: Following\n");
  // CSV writes the string "12" unchanged, unlike the labelled rows above. A following value of
  // "true" is text, not a JSON true, and gives No.
  EXPECT_EQ(info(R"({"member_count": "12", "following": "true", "uri": null, "url": "u",
                     "description": "a, b"})",
                 {"csv"}),
            "ID,Description,Slug,Screen name,Created at,Members,Subscribers,Following,Mode,URL\n"
            ",\"a, b\",,,,12,,No,,\n");
}

TEST(PrintTrendLocations, CellsAndDefaultLines) {
  // Each record tries one fallback. The second has a fractional woeid, which leaves its cell
  // empty, a null parentid that blocks parent_id, and a placeType without a name, which gives way
  // to place_type. The third has no parentid, so parent_id supplies 5, and its placeType is a
  // string, which yields no type.
  const auto locations = elements(Json::parse(R"([
      {"woeid": 1, "parentid": 0, "placeType": {"name": "Town"}, "name": "Harbour"},
      {"woeid": 2.5, "parentid": null, "parent_id": 5, "placeType": {"code": 7},
       "place_type": "Town", "name": 42},
      {"woeid": 3, "parent_id": 5, "placeType": "Town", "name": "a, b"}])"));
  auto print = [&](std::initializer_list<const char*> flags) {
    auto copy = locations;
    StringOutputStream out;
    print_trend_locations(copy, read_print_format(with_flags(flags)),
                          read_listing_order(with_flags(flags)), out);
    return out.text();
  };
  ParsedOptions by_woeid = with_flags({"csv"});
  // Replaces the empty sort value set by with_flags. The record without a usable woeid then comes
  // first, ahead of 1 and 3.
  by_woeid.set_text("sort", "woeid");
  auto copy = locations;
  StringOutputStream out;
  print_trend_locations(copy, read_print_format(by_woeid), read_listing_order(by_woeid), out);
  EXPECT_EQ(out.text(),
            "WOEID,Parent ID,Type,Name,Country\n"
            ",,Town,42,\n"
            "1,0,Town,Harbour,\n"
            "3,5,,\"a, b\",\n");
  // A name that is not a string gives no default line.
  EXPECT_EQ(print({}), "a, b\nHarbour\n");
  // The numeric name 42, left out of the default lines, does have a row here and sorts ahead of
  // the two text names.
  EXPECT_EQ(print({"long"}),
            "WOEID  Parent ID  Type  Name     Country\n"
            "                  Town  42              \n"
            "3      5                a, b            \n"
            "1      0          Town  Harbour         \n");
}

// A line break in a value (CR LF, CR or LF) is one blank in every table row
// and label/value row of the printers: one record stays one row, one field
// one line. CSV keeps the value exactly.
TEST(Printers, LineBreaksInAValueNeverAddARowOrALine) {
  // The name imitates a label/value row: if its line feed got through, the detail view would seem
  // to have a second Followers line. The other fields cover CR LF and a lone CR.
  const Json user = Json::parse(R"({"id_str": "7", "screen_name": "evil",
      "name": "Evil\nFollowers    99999999", "description": "one\r\ntwo", "location": "Here\rThere",
      "status": {"text": "a\r\nb"}})");
  const Json post =
      Json::parse(R"({"id_str": "1", "text": "a\r\nb\nc", "user": {"screen_name": "x"},
      "source": "s\rt", "place": {"full_name": "Far\nAway"}})");
  const Json list = Json::parse(R"({"id_str": "5", "slug": "s", "description": "one\r\ntwo"})");
  const auto printed = [](const std::function<void(const PrintFormat&, OutputStream&)>& print,
                          std::initializer_list<const char*> flags) {
    StringOutputStream out;
    print(read_print_format(with_flags(flags)), out);
    return out.text();
  };
  const auto user_detail = [&](const PrintFormat& f, OutputStream& out) {
    print_user(user, f, out, kClock);
  };
  const auto status_detail = [&](const PrintFormat& f, OutputStream& out) {
    print_status(post, f, out, kClock);
  };
  const auto list_detail = [&](const PrintFormat& f, OutputStream& out) {
    print_list_info(list, f, out, kClock);
  };

  // CR LF must count as one break: "a\r\nb" is expected as "a b" with a single blank.
  EXPECT_EQ(printed(user_detail, {}),
            "ID           7\n"
            "Since        \n"
            "Last update  a b\n"
            "Screen name  @evil\n"
            "Name         Evil Followers    99999999\n"
            "Tweets       0\n"
            "Favorites    0\n"
            "Listed       0\n"
            "Following    0\n"
            "Followers    0\n"
            "Bio          one two\n"
            "Location     Here There\n");
  EXPECT_EQ(printed(status_detail, {}),
            "ID           1\n"
            "Text         a b c\n"
            "Screen name  @x\n"
            "Posted at    \n"
            "Retweets     0\n"
            "Favorites    0\n"
            "Source       s t\n"
            "Location     Far Away\n");
  EXPECT_EQ(printed(list_detail, {}),
            "ID: 5\nDescription: one two\nSlug: s\nScreen name: @\nMembers: 0\nSubscribers: 0\n"
            "Status: Not following\n");

  // The tables: the heading line and one row each.
  const std::string user_row = printed(user_detail, {"long"});
  // One line feed ends the heading and one ends the row. A break surviving in any cell would raise
  // the count above 2.
  EXPECT_EQ(std::count(user_row.begin(), user_row.end(), '\n'), 2) << user_row;
  EXPECT_NE(
      user_row.find("@evil        Evil Followers    99999999  No        No         one two  a b "
                    "    Here There"),
      std::string::npos)
      << user_row;
  EXPECT_EQ(printed(status_detail, {"long"}),
            "ID  Posted at  Screen name  Text   Retweets  Favorites  Source  Location\n"
            "1              @x           a b c  0         0          s t     Far Away\n");
  const auto listing = [&](const PrintFormat& f, OutputStream& out) {
    print_tweets({post}, f, out, kClock);
  };
  // The last column is padded too, so the heading reads "Text " to match the five characters of "a
  // b c".
  EXPECT_EQ(printed(listing, {"long"}),
            "ID  Posted at  Screen name  Text \n"
            "1              @x           a b c\n");
  const auto lists = [&](const PrintFormat& f, OutputStream& out) {
    print_lists({list}, f, ListingOrder{}, out, kClock);
  };
  EXPECT_EQ(printed(lists, {"long"}),
            "ID  Created at  Screen name  Slug  Members  Subscribers  Mode  Description\n"
            "5               @            s                                 one two    \n");

  // CSV keeps the value, quoted where it holds a line feed.
  EXPECT_NE(
      printed(user_detail, {"csv"}).find(",\"Evil\nFollowers    99999999\",No,No,\"one\r\ntwo\""),
      std::string::npos);
}

// Whether `text` holds a byte a terminal would act on: a C0 control other
// than line feed and tab, DEL, or a C1 control (as UTF-8 or as a bare byte).
bool has_raw_controls(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed. Without the cast, the bytes of ordinary non-ASCII text could be
    // negative and pass the test for values below 0x20.
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) return true;
    // In UTF-8 the lead byte C2 covers U+0080 to U+00BF, and only second bytes 80 to 9F are C1
    // controls; C2 A0, a no-break space, is accepted. The length check keeps a C2 at the very end
    // from reading past the text.
    if (b == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// The literal below is split after \x9B because a hex escape takes in every hex digit that
// follows, and the 5 and A would otherwise become part of it.
TEST(Printers, HostileTextReachesTheTerminalOnlyAsText) {
  // Clears the screen, sets the window title, and moves the cursor with a C1 CSI.
  const std::string evil =
      "\x1b[2J\x1b]0;pwned\x07\xC2\x9B"
      "5A\r\x7f";
  Json user = {{"id_str", evil},      {"screen_name", evil}, {"name", evil},
               {"description", evil}, {"location", evil},    {"url", evil},
               {"created_at", evil},  {"statuses_count", 1}, {"status", {{"text", evil}}}};
  Json post = {{"id_str", evil},
               {"text", evil + "\n\n" + evil},
               {"user", user},
               {"source", evil},
               {"place", {{"full_name", evil}}}};
  Json list = {{"id_str", evil},      {"slug", evil}, {"mode", evil},
               {"description", evil}, {"user", user}, {"uri", evil}};
  // Has neither slug nor user, so the listing printer has only full_name to work with.
  Json bare_list = {{"full_name", evil}};
  Json location = {{"woeid", evil}, {"name", evil}, {"country", evil}, {"place_type", evil}};

  for (auto flags : {std::initializer_list<const char*>{"csv"}, {"long"}, {}}) {
    SCOPED_TRACE(flags.size() == 0 ? "no layout flag" : *flags.begin());
    const ParsedOptions options = with_flags(flags);
    // Collects the output of all seven calls. The check for raw controls therefore covers every
    // printer, while the search for the text is already satisfied when one of them wrote it.
    StringOutputStream out;
    print_tweets({post}, read_print_format(options), out, kClock);
    print_status(post, read_print_format(options), out, kClock);
    print_users({user}, read_print_format(options), read_listing_order(options), out, kClock);
    print_user(user, read_print_format(options), out, kClock);
    print_lists({list, bare_list}, read_print_format(options), read_listing_order(options), out,
                kClock);
    print_list_info(list, read_print_format(options), out, kClock);
    std::vector<TrendLocation> locations = {location};
    print_trend_locations(locations, read_print_format(options), read_listing_order(options), out);
    if (options.flag(kCsv)) {
      // CSV keeps the exact text.
      EXPECT_NE(out.text().find(evil), std::string::npos);
    } else {
      EXPECT_FALSE(has_raw_controls(out.text())) << out.text();
      // Tables and label/value rows show the carriage return as a blank.
      EXPECT_NE(out.text().find("\\x1b[2J\\x1b]0;pwned\\x07\\x9b5A \\x7f"), std::string::npos);
    }
  }
}

// Fails every second write.
class FlakyStream final : public OutputStream {
 public:
  std::string text_;

 protected:
  // Odd-numbered writes are stored and even-numbered ones report EIO and store nothing, so text_
  // holds exactly what got through.
  Expected<void, IoError> do_write(std::string_view bytes) override {
    if (++writes_ % 2 == 0) return Unexpected(IoError::from_errno(EIO));
    text_.append(bytes);
    return {};
  }

 private:
  // Counts attempts, failed ones included, which is what makes successes and failures alternate.
  int writes_ = 0;
};

TEST(Printers, AFailedWriteLosesOnlyItsLine) {
  FlakyStream out;
  print_users(
      elements(Json::parse(R"([{"screen_name":"a"},{"screen_name":"b"},{"screen_name":"c"}])")),
      read_print_format(with_flags({})), ListingOrder{}, out, kClock);
  // The second write, the line for b, fails and printing goes on. The result also shows that a
  // line and its line feed go out in one write: sent separately, the line feeds would be the
  // writes that fail, leaving "abc".
  EXPECT_EQ(out.text_, "a\nc\n");
}

}  // namespace
}  // namespace vell
