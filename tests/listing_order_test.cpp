#include "records/listing_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/json_access.h"
#include "support/instant_printer.h"

namespace vell {
namespace {

// Each record carries a label "k" so that an order reads as "a b c".
std::vector<Json> records(const char* json) {
  const Json array = Json::parse(json);
  return std::vector<Json>(array.begin(), array.end());
}

std::string label(const Json& record) {
  return record.is_object() && record.contains("k") ? record["k"].get<std::string>() : "?";
}

std::string labels(const std::vector<Json>& sorted) {
  std::string out;
  for (const Json& record : sorted) {
    if (!out.empty()) out += ' ';
    out += label(record);
  }
  return out;
}

// The labels of `list` in the printing order `order` gives.
std::string labels(const std::vector<Json>& list, const std::vector<std::size_t>& order) {
  std::string out;
  for (std::size_t at : order) {
    if (!out.empty()) out += ' ';
    out += label(list.at(at));
  }
  return out;
}

ListingOrder sort_options(std::optional<std::string> sort, bool unsorted = false,
                          bool reverse = false) {
  return ListingOrder{sort.value_or(std::string()), unsorted, reverse};
}

struct Case {
  std::optional<std::string> sort;
  const char* records;
  const char* order;
};

// user_order, list_order or trend_location_order: the orders the printers use.
using OrderFn = std::vector<std::size_t> (*)(const std::vector<Json>&, const ListingOrder&);

// The labels of the records, as JSON text, in the order that `order` gives
// them for the sort word.
std::string ordered(OrderFn order, std::optional<std::string> sort, const char* json) {
  const std::vector<Json> list = records(json);
  return labels(list, order(list, sort_options(std::move(sort))));
}

void expect_orders(OrderFn order, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ordered(order, c.sort, c.records), c.order)
        << "sort " << c.sort.value_or("(unset)") << ": " << c.records;
  }
}

TEST(UserOrder, EachSortWordAndTheDefault) {
  // Counts read as integers within 64 bits only: a string of digits, 5.0 and
  // 2^64-1 all count as 0 and keep their arrival order among the zeros.
  const char* counts =
      R"([{"k":"ten","%s":10},{"k":"str","%s":"10"},{"k":"dbl","%s":5.0},{"k":"neg","%s":-3},
          {"k":"none"},{"k":"big","%s":18446744073709551615},
          {"k":"min","%s":-9223372036854775808}])";
  auto with_member = [counts](const char* name) {
    std::string text = counts;
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s")) {
      text.replace(at, 2, name);
    }
    return text;
  };
  const std::string favourites = with_member("favourites_count");
  const std::string followers = with_member("followers_count");
  const std::string friends = with_member("friends_count");
  const std::string listed = with_member("listed_count");
  const std::string statuses = with_member("statuses_count");
  const char* count_order = "min neg str dbl none big ten";

  expect_orders(
      user_order,
      {
          {"favorites", favourites.c_str(), count_order},
          {"followers", followers.c_str(), count_order},
          {"friends", friends.c_str(), count_order},
          {"listed", listed.c_str(), count_order},
          {"tweets", statuses.c_str(), count_order},
          // favorites reads favourites_count only.
          {"favorites", R"([{"k":"a","favourites_count":2},{"k":"b","favorites_count":9}])", "b a"},
          // No readable time first, in arrival order; the same moment written with
          // two offsets is one key.
          {"since",
           R"([{"k":"late","created_at":"2024-01-02T00:00:00Z"},
           {"k":"v1","created_at":"Mon Jan 01 23:00:00 -0100 2024"},
           {"k":"rfc","created_at":"2024-01-02T00:00:00+00:00"},
           {"k":"none"},{"k":"never","created_at":"never"},{"k":"num","created_at":5},
           {"k":"early","created_at":"2023-12-31T23:59:59.5Z"}])",
           "none never num early late v1 rfc"},
          // No readable last post counts as 1970-01-01T00:00:00Z.
          {"tweeted",
           R"([{"k":"now","status":{"created_at":"2024-01-01T00:00:00Z"}},
           {"k":"nostatus"},{"k":"notime","status":{}},{"k":"str","status":"x"},
           {"k":"epoch","status":{"created_at":"1970-01-01T00:00:00Z"}},
           {"k":"old","status":{"created_at":"1969-12-31T23:59:59Z"}}])",
           "old nostatus notime str epoch now"},
          {std::nullopt,
           R"([{"k":"C","screen_name":"Carol"},{"k":"b1","screen_name":"bob"},
           {"k":"A","screen_name":"Alice"},{"k":"B2","screen_name":"Bob"}])",
           "A b1 B2 C"},
          // Lowercased then bytewise: "zed" is above "_x"; a non-ASCII first
          // letter is above every ASCII one; a null screen_name is the empty key
          // even beside a username; username counts when screen_name is absent.
          {std::nullopt,
           R"([{"k":"oe","screen_name":"\u00d6rjan"},{"k":"zed","screen_name":"Zed"},
           {"k":"x","screen_name":"_x"},{"k":"kim","username":"kim"},
           {"k":"null","screen_name":null,"username":"aaa"},"not a user"])",
           "null ? x kim zed oe"},
      });
  // Words are matched exactly; anything else is the default.
  const char* mixed =
      R"([{"k":"b","screen_name":"b","followers_count":1},
          {"k":"a","screen_name":"a","followers_count":2,"favourites_count":5,
           "created_at":"2000-01-01T00:00:00Z"}])";
  for (const char* word : {"Since", "Followers", "favourites", "", " since", "screen_name"}) {
    EXPECT_EQ(ordered(user_order, word, mixed), "a b") << word;
  }
}

TEST(ListOrder, EachSortWordAndTheDefault) {
  expect_orders(
      list_order,
      {
          {"members",
           R"([{"k":"a","member_count":3},{"k":"b","member_count":"1"},{"k":"c","member_count":-1}])",
           "c b a"},
          {"subscribers",
           R"([{"k":"a","subscriber_count":3},{"k":"b"},{"k":"c","subscriber_count":1}])", "b c a"},
          {"since",
           R"([{"k":"a","created_at":"2021-01-01T00:00:00Z"},{"k":"b"},
           {"k":"c","created_at":"Wed Oct 10 20:19:24 +0000 2018"}])",
           "b c a"},
          // Case kept: capitals sort before small letters.
          {"mode",
           R"([{"k":"priv","mode":"private"},{"k":"Pub","mode":"Public"},{"k":"pub","mode":"public"},
           {"k":"Priv","mode":"Private"},{"k":"none"}])",
           "none Priv Pub priv pub"},
          {std::nullopt,
           R"([{"k":"b","slug":"Beta"},{"k":"a","slug":"alpha"},{"k":"ab","slug":"ALPHA-b"},
           {"k":"n","slug":7}])",
           "n a ab b"},
          {"slug",
           R"([{"k":"b","slug":"b","member_count":1},{"k":"a","slug":"A","member_count":2}])",
           "a b"},
          {"Members",
           R"([{"k":"b","slug":"b","member_count":1},{"k":"a","slug":"a","member_count":5}])",
           "a b"},
      });
}

TEST(SortTrendLocations, EachSortWordAndTheDefault) {
  expect_orders(
      trend_location_order,
      {
          {"woeid", R"([{"k":"a","woeid":3},{"k":"half","woeid":2.5},{"k":"b","woeid":1}])",
           "half b a"},
          // parentid wins whenever present, even when it holds null.
          {"parent",
           R"([{"k":"five","parent_id":5},{"k":"nullid","parentid":null,"parent_id":5},
           {"k":"two","parentid":2,"parent_id":9},{"k":"none"}])",
           "nullid none two five"},
          {"country",
           R"([{"k":"u","country":"united Kingdom"},{"k":"F","country":"France"},{"k":"none"}])",
           "none F u"},
          // placeType.name when it is a string, else place_type.
          {"type",
           R"([{"k":"town","placeType":{"name":12},"place_type":"Town"},
           {"k":"country","placeType":{"name":"Country"},"place_type":"Town"},
           {"k":"null","placeType":null,"place_type":"Supername"},
           {"k":"none"}])",
           "none country null town"},
          {std::nullopt, R"([{"k":"z","name":"zurich"},{"k":"A","name":"Amsterdam"},{"k":"n"}])",
           "n A z"},
          {"name", R"([{"k":"b","name":"b","woeid":1},{"k":"a","name":"a","woeid":2}])", "a b"},
      });
}

TEST(ListingOrder, UnsortedAndReverseApplyOnceToEveryListing) {
  struct Listing {
    const char* name;
    OrderFn order;
    const char* records;  // in arrival order, two of them with equal keys
    const char* sorted_reversed;
  };
  const Listing listings[] = {
      {"users", user_order,
       R"([{"k":"1","screen_name":"ABC"},{"k":"2","screen_name":"zed"},
           {"k":"3","screen_name":"abc"}])",
       "2 3 1"},
      {"lists", list_order,
       R"([{"k":"1","slug":"Same"},{"k":"2","slug":"zed"},{"k":"3","slug":"same"}])", "2 3 1"},
      {"trend locations", trend_location_order,
       R"([{"k":"1","name":"Same"},{"k":"2","name":"zed"},{"k":"3","name":"same"}])", "2 3 1"},
  };
  for (const Listing& listing : listings) {
    SCOPED_TRACE(listing.name);
    auto sorted = [&](bool unsorted, bool reverse) {
      const std::vector<Json> list = records(listing.records);
      return labels(list, listing.order(list, sort_options(std::nullopt, unsorted, reverse)));
    };
    EXPECT_EQ(sorted(false, false), "1 3 2");
    EXPECT_EQ(sorted(false, true), listing.sorted_reversed);
    EXPECT_EQ(sorted(true, false), "1 2 3");
    EXPECT_EQ(sorted(true, true), "3 2 1");

    for (const char* few : {"[]", R"([{"k":"only"}])"}) {
      SCOPED_TRACE(few);
      const std::vector<Json> list = records(few);
      EXPECT_EQ(labels(list, listing.order(list, sort_options("since", false, true))),
                labels(records(few)));
    }
  }
  // A command that defines none of the options gets the default order.
  const std::vector<Json> users =
      records(R"([{"k":"b","screen_name":"b"},{"k":"a","screen_name":"a"}])");
  EXPECT_EQ(labels(users, user_order(users, ListingOrder{})), "a b");
}

// Each key compared two records at a time: arrival order is kept unless the
// second record's key is strictly less than the first's.
TEST(ListingOrder, KeysCompareStrictlyBefore) {
  const struct {
    OrderFn order;
    const char* sort;
    const char* records;  // in arrival order
    const char* expected;
  } pairs[] = {
      // A created_at that is no time comes before a time and ties with a
      // record that is not an object; one moment written with two offsets is
      // one time.
      {list_order, "since", R"([{"k":"early","created_at":"2020-01-01T00:00:00Z"},
                               {"k":"none","created_at":5}])",
       "none early"},
      {list_order, "since", R"([{"k":"none","created_at":5},
                               {"k":"early","created_at":"2020-01-01T00:00:00Z"}])",
       "none early"},
      {list_order, "since", R"([{"k":"same","created_at":"Wed Jan 01 01:00:00 +0100 2020"},
                               {"k":"early","created_at":"2020-01-01T00:00:00Z"}])",
       "same early"},
      {list_order, "since", R"([null,{"k":"none","created_at":5}])", "? none"},
      {list_order, "mode", R"([{"k":"priv","mode":"private"},{"k":"Pub","mode":"Public"}])",
       "Pub priv"},
      {list_order, nullptr, R"([{"k":"pub","slug":"public"},{"k":"Pub","slug":"Public"}])",
       "pub Pub"},
      {list_order, nullptr, R"([{"k":"Public","slug":"Public"},{"k":"pub","slug":"pub"}])",
       "pub Public"},
      {user_order, nullptr, R"([{"k":"bo","screen_name":"bo"},{"k":"Al","username":"Al"}])",
       "Al bo"},
      {trend_location_order, "country", R"([{"k":"a","country":"a"},null])", "? a"},
      {trend_location_order, nullptr, R"([{"k":"a","name":"a"},{"k":"B","name":"B"}])", "a B"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.records);
    std::optional<std::string> sort;
    if (pair.sort != nullptr) sort = pair.sort;
    EXPECT_EQ(ordered(pair.order, sort, pair.records), pair.expected);
  }

  EXPECT_EQ(last_tweeted_at(Json::parse(R"({"status": {"created_at": "bad"}})")), Instant{});
  EXPECT_EQ(place_type_key(Json::parse(R"({"placeType": {"name": "Town"}})")), "town");
  EXPECT_EQ(parent_key(Json::parse(R"({"parentid": "7", "parent_id": 5})")), 0);
  EXPECT_EQ(count_key(Json::parse(R"({"n": -9223372036854775808})"), "n"), INT64_MIN);
}

}  // namespace
}  // namespace vell
