/*
 * Checks how answers of either API version become one list of v1.1-shaped posts, users or lists,
 * and how ids are read from records and answers. Inline tables hold the odd shapes and fixture
 * files the full ones. A v2 answer is rebuilt from its data member, with authors, owners, places
 * and pinned posts taken from includes; records already in the older shape pass through unchanged.
 * Several tables fix which member wins when more than one is present, so changing a lookup order
 * shows up here first.
 */
#include <gtest/gtest.h>

#include "records/json_access.h"
#include "records/normalize.h"
#include "records/record_ids.h"
#include "support/paths.h"

namespace vell {
namespace {

// The base address has no trailing slash; list addresses are this text followed by "/i/lists/" and
// the id.
constexpr std::string_view kWeb = "https://x.test";

Json fixture(const std::string& name) { return testing::read_fixture_json(name); }

// The one record that a v2 answer holding just `record` as its data gives,
// with `includes` beside it.
template <class Normalize>
Json rebuilt_alone(Normalize normalize, const char* record, Json includes = Json::object()) {
  // The record is put into a one-element array, so a rebuilt "{}" can be told from no record at
  // all.
  const auto records = normalize(
      Json{{"data", Json::array({Json::parse(record)})}, {"includes", std::move(includes)}});
  // The marker string equals none of the expected objects, so a wrong record count fails the
  // comparison instead of indexing an empty vector.
  return records.size() == 1 ? records[0] : Json("not one record");
}

// Follows three posts through the rebuild: author and place both known, both unknown, and a
// further author that is known.
TEST(NormalizeStatuses, RebuildsV2TimelineWithAuthorsAndPlaces) {
  const Json answer = fixture("v2_timeline.json");
  // A full copy is taken before the call, so the later comparison would catch a member moved out
  // of or added to the input.
  const Json before = answer;
  const auto posts = normalize_statuses(answer);
  // This has to stop the test on failure, because the checks below index up to posts[2].
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(answer, before) << "the answer is read, never changed";

  // Author found in includes: rebuilt as a v1.1 user; place copied as sent.
  const Json& first = posts[0];
  // A rebuilt post has its id under both names, and its text under both text and full_text, so
  // readers of either name work.
  EXPECT_EQ(first["id"], "1800000000000000001");
  EXPECT_EQ(first["id_str"], "1800000000000000001");
  EXPECT_EQ(first["text"], first["full_text"]);
  EXPECT_EQ(first["created_at"], "2024-06-30T09:15:00.000Z");
  EXPECT_EQ(first["source"], "vell");
  EXPECT_EQ(first["retweet_count"], 2);
  EXPECT_EQ(first["favorite_count"], 1500);
  EXPECT_EQ(first["entities"], answer["data"][0]["entities"]);
  EXPECT_EQ(first["user"]["screen_name"], "alice");
  EXPECT_EQ(first["user"]["followers_count"], 1234);
  EXPECT_EQ(first["place"], answer["includes"]["places"][0]);
  // author_id has been turned into the user member and must not remain beside it.
  EXPECT_FALSE(first.contains("author_id"));

  // Author missing: four members all equal to the id; unknown place left out.
  const Json bare_author = {
      {"id", "999"}, {"id_str", "999"}, {"screen_name", "999"}, {"username", "999"}};
  EXPECT_EQ(posts[1]["user"], bare_author);
  EXPECT_FALSE(posts[1].contains("place"));
  EXPECT_EQ(posts[2]["user"]["screen_name"], "bob");
}

// A top-level array is returned element by element as received. An object is searched for statuses
// first and then for data.
TEST(NormalizeStatuses, AnswerShapes) {
  const Json v1 = fixture("v1_timeline.json");
  EXPECT_EQ(normalize_statuses(v1), std::vector<Json>(v1.begin(), v1.end()));
  // The two members hold different numbers of records, so the size alone tells which one was used.
  const Json search = {{"statuses", v1}, {"data", Json::array({{{"id", "1"}}})}};
  EXPECT_EQ(normalize_statuses(search).size(), 2u) << "statuses wins over data";

  struct Case {
    const char* answer;
    std::size_t count;
  };
  // A statuses member that is not an array does not block data, unlike one that is. A single
  // object under data counts as one record.
  const Case cases[] = {
      {R"({"data": {"id": "5", "text": "one"}})", 1},
      {R"({"data": null})", 0},
      {R"({"data": "x"})", 0},
      {R"({"data": []})", 0},
      {R"({"statuses": 3, "data": [{"id": "1"}]})", 1},
      {R"("text")", 0},
      {R"(null)", 0},
      {R"({"meta": {}})", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalize_statuses(Json::parse(c.answer)).size(), c.count) << c.answer;
  }
}

// One huge included record named by every post of an answer would be copied
// into each: the copies of one answer stop at 64 MiB, and the posts after
// that get the bare author they get when it is missing.
TEST(NormalizeStatuses, CopiesOfIncludedRecordsAreBounded) {
  // The description alone is 1 MiB, so 100 posts by this author would need more than 100 MiB
  // without a bound.
  const std::string description(std::size_t{1} << 20, 'd');
  Json answer = {{"data", Json::array()},
                 {"includes",
                  {{"users", {{{"id", "7"}, {"username", "big"}, {"description", description}}}},
                   {"places", {{{"id", "p"}, {"name", "Somewhere"}}}}}}};
  for (int i = 0; i < 100; ++i) {
    answer["data"].push_back(
        {{"id", std::to_string(i)}, {"author_id", "7"}, {"geo", {{"place_id", "p"}}}});
  }
  const auto posts = normalize_statuses(answer);
  ASSERT_EQ(posts.size(), 100u);
  // Counts the posts that received the whole author; the rest must have the four-member
  // stand-alone form and not a partly copied user.
  std::size_t full = 0;
  for (const Json& post : posts) {
    if (post["user"].contains("description")) {
      ++full;
    } else {
      EXPECT_EQ(post["user"],
                Json({{"id", "7"}, {"id_str", "7"}, {"screen_name", "7"}, {"username", "7"}}));
    }
  }
  // Sixty-four descriptions alone fill 64 MiB, which gives the upper limit. The lower one leaves
  // some room for the other members that take part of the same budget.
  EXPECT_GE(full, 60u);
  EXPECT_LE(full, 64u);
  EXPECT_TRUE(posts[0]["user"].contains("description"));
  // The small place still fits where the huge author no longer does.
  EXPECT_EQ(posts[99]["place"]["name"], "Somewhere");
}

// Rebuilds one post at a time and compares whole objects, so a member that should have been
// dropped fails a row just as a missing one does.
TEST(TweetFromV2, TextAndPassThrough) {
  struct Case {
    const char* post;
    const char* expected;
  };
  // Members of an unexpected type are left out and not converted, except a numeric id, which
  // becomes text: 12 gives "12". A null full_text hides text, so that row is empty. An empty
  // author_id still makes a user with empty names, while a numeric one makes none. The row with a
  // user member passes through whole, "junk" included.
  const Case cases[] = {
      {R"({"text": "t"})", R"({"text": "t", "full_text": "t"})"},
      {R"({"full_text": "f", "text": "t"})", R"({"text": "f", "full_text": "f"})"},
      {R"({"full_text": null, "text": "t"})", R"({})"},
      {R"({"text": 5})", R"({})"},
      {R"({"created_at": 7, "public_metrics": [1]})", R"({})"},
      // Empty id_str wins over a usable id: no id at all.
      {R"({"id_str": "", "id": 7})", R"({})"},
      {R"({"id": 12})", R"({"id": "12", "id_str": "12"})"},
      {R"({"author_id": ""})",
       R"({"user": {"id": "", "id_str": "", "screen_name": "", "username": ""}})"},
      {R"({"author_id": 101})", R"({})"},
      {R"({"user": {"screen_name": "a"}, "author_id": "9", "junk": 1})",
       R"({"user": {"screen_name": "a"}, "author_id": "9", "junk": 1})"},
      {R"([1, 2])", R"({})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rebuilt_alone(normalize_statuses, c.post), Json::parse(c.expected)) << c.post;
  }
}

// Copying keeps the JSON number kind, and count_key later decides which numbers are usable as
// counts.
TEST(UserFromV2, MetricsAndNumberKindsAreCopiedAsSent) {
  // tweet_count is 2^64 - 1, which fits only an unsigned 64-bit integer; going through a signed
  // type or a double on the way would change it.
  const Json user = Json::parse(R"({
    "id": "7", "username": "", "name": "N", "url": null, "pinned_tweet_id": "1",
    "public_metrics": {"like_count": 5, "tweet_count": 18446744073709551615,
                       "following_count": 2.5, "followers_count": -3}
  })");
  const Json rebuilt = user_from_v2(user);
  EXPECT_EQ(rebuilt["screen_name"], "");
  EXPECT_EQ(rebuilt["username"], "");
  // A null url is kept as a member with a null value, which is different from leaving it out; the
  // next check tells the two apart.
  EXPECT_TRUE(rebuilt["url"].is_null());
  EXPECT_TRUE(rebuilt.contains("url"));
  // like_count is written under both spellings.
  EXPECT_EQ(rebuilt["favourites_count"], 5);
  EXPECT_EQ(rebuilt["favorites_count"], 5);
  EXPECT_TRUE(rebuilt["statuses_count"].is_number_unsigned());
  EXPECT_EQ(rebuilt["statuses_count"].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(rebuilt["friends_count"].is_number_float());
  // A metric that was not sent stays absent and is not filled with 0. pinned_tweet_id is used only
  // for finding the pinned post, so it is not carried over.
  EXPECT_FALSE(rebuilt.contains("listed_count"));
  EXPECT_FALSE(rebuilt.contains("pinned_tweet_id"));
  EXPECT_FALSE(rebuilt.contains("status"));

  // Counts read back as keys: only in-range integers count.
  EXPECT_EQ(count_key(rebuilt, "favourites_count"), 5);
  EXPECT_EQ(count_key(rebuilt, "followers_count"), -3);
  EXPECT_EQ(count_key(rebuilt, "statuses_count"), 0);
  EXPECT_EQ(count_key(rebuilt, "friends_count"), 0);
  EXPECT_EQ(count_key(rebuilt, "listed_count"), 0);
  EXPECT_EQ(count_key(Json::parse(R"({"n": 3.0})"), "n"), 0);
  EXPECT_EQ(count_key(Json::parse(R"({"n": "3"})"), "n"), 0);
  EXPECT_EQ(count_key(Json::parse(R"({"n": 9223372036854775807})"), "n"), INT64_MAX);
  EXPECT_EQ(count_key(Json::parse(R"({"n": -9223372036854775808})"), "n"), INT64_MIN);
  EXPECT_EQ(count_key(Json::parse(R"({"n": 9223372036854775808})"), "n"), 0);
  EXPECT_EQ(count_key(Json::parse("[5]"), "n"), 0);
}

// Users take the same route as posts, with one addition: the post named by pinned_tweet_id is
// looked up in includes.tweets and stored as status.
TEST(NormalizeUsers, PinnedPostAndShapes) {
  const auto users = normalize_users(fixture("v2_user.json"));
  ASSERT_EQ(users.size(), 1u);
  const Json& alice = users[0];
  EXPECT_EQ(alice["screen_name"], "alice");
  EXPECT_EQ(alice["statuses_count"], 7890);
  EXPECT_EQ(alice["friends_count"], 56);
  EXPECT_EQ(alice["verified"], true);
  // The pinned post is rebuilt without indexes: no place, and its user made
  // from author_id even though includes.users has that author.
  const Json& status = alice["status"];
  EXPECT_EQ(status["id_str"], "1800000000000000001");
  // The author's id stands in for the name here. Passing the user index to this rebuild would
  // change the value to "alice".
  EXPECT_EQ(status["user"]["screen_name"], "101");
  EXPECT_FALSE(status.contains("place"));

  const Json v1 = fixture("v1_user.json");
  // A v1.1 user answer is itself the record, so it comes back as a list of one.
  EXPECT_EQ(normalize_users(v1), std::vector<Json>{v1});
  EXPECT_EQ(normalize_users(fixture("v2_users.json")).size(), 2u);

  struct Case {
    const char* answer;
    const char* expected;  // the records as one JSON array
  };
  // An empty object under data is still one record, while null or text there gives none. Without
  // data, an answer with an id is taken as the user, its numeric id unchanged, but {"meta": {}} is
  // not. When the pinned id "9" is not among the included posts, no status is added.
  const Case cases[] = {
      {R"({"data": null})", R"([])"},
      {R"({"data": "x"})", R"([])"},
      {R"({"data": {}})", R"([{}])"},
      {R"({"id": 4})", R"([{"id": 4}])"},
      {R"({"meta": {}})", R"([])"},
      {R"({"users": [{"a": 1}], "data": [{"id": "2"}]})", R"([{"a": 1}])"},
      {R"({"users": {}, "data": [{"id": "2"}]})", R"([{"id": "2", "id_str": "2"}])"},
      {R"([{"username": "kept as is"}])", R"([{"username": "kept as is"}])"},
      {R"({"data": [{"id": "1", "pinned_tweet_id": "9"}], "includes": {"tweets": [{"id": "8"}]}})",
       R"([{"id": "1", "id_str": "1"}])"},
      {R"(7)", R"([])"},
  };
  for (const Case& c : cases) {
    const auto got = normalize_users(Json::parse(c.answer));
    EXPECT_EQ(Json(got), Json::parse(c.expected)) << c.answer;
  }
}

// Lists need the web address as well, because their uri is built here and not sent by v2.
TEST(NormalizeLists, OwnersModesAndUris) {
  const auto lists = normalize_lists(fixture("v2_lists.json"), kWeb);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0]["slug"], "Harbour Friends") << "the name is kept unchanged";
  EXPECT_EQ(lists[0]["full_name"], "@alice/Harbour Friends");
  EXPECT_EQ(lists[0]["user"]["screen_name"], "alice");
  EXPECT_EQ(lists[0]["mode"], "public");
  EXPECT_EQ(lists[0]["subscriber_count"], 3);
  EXPECT_EQ(lists[0]["member_count"], 12);
  EXPECT_EQ(lists[0]["uri"], "https://x.test/i/lists/5001");
  EXPECT_EQ(lists[1]["mode"], "private");
  // Owner not in includes: no user, no full_name; subscriber_count preferred.
  EXPECT_FALSE(lists[2].contains("user"));
  EXPECT_FALSE(lists[2].contains("full_name"));
  EXPECT_FALSE(lists[2].contains("mode"));
  EXPECT_EQ(lists[2]["subscriber_count"], 8);

  // The owner's username is empty on purpose: the rows below need an owner that is found but
  // cannot give a full_name.
  const Json owners = {{"users", Json::parse(R"([{"id": "1", "username": ""}])")}};
  // Binds the web address, since rebuilt_alone calls its normalizer with the answer alone.
  auto normalize = [](const Json& answer) { return normalize_lists(answer, kWeb); };
  struct Case {
    const char* list;
    const char* expected;
  };
  // An existing mode wins over private, even when it is the number 3, and a private flag that is
  // not a boolean gives no mode. Without a usable id the uri ends after the slash. A record that
  // has full_name or slug, even a null slug, is passed through as it is and gains no uri.
  const Case cases[] = {
      {R"({"id_str": "", "id": 7, "name": 3})",
       R"({"slug": "", "uri": "https://x.test/i/lists/"})"},
      {R"({"id": 8, "mode": 3, "private": true})",
       R"({"id": "8", "id_str": "8", "slug": "", "mode": 3, "uri": "https://x.test/i/lists/8"})"},
      {R"({"private": "yes", "owner_id": "1", "name": "n"})",
       R"({"slug": "n", "user": {"screen_name": "", "username": "", "id": "1", "id_str": "1"},
           "uri": "https://x.test/i/lists/"})"},
      {R"("x")", R"({"slug": "", "uri": "https://x.test/i/lists/"})"},
      {R"({"full_name": "@a/b"})", R"({"full_name": "@a/b"})"},
      {R"({"slug": null, "x": 1})", R"({"slug": null, "x": 1})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rebuilt_alone(normalize, c.list, owners), Json::parse(c.expected)) << c.list;
  }

  EXPECT_EQ(Json(normalize_lists(Json::parse(R"({"data": {}})"), kWeb)),
            Json::parse(R"([{"slug": "", "uri": "https://x.test/i/lists/"}])"));
  EXPECT_TRUE(normalize_lists(Json::parse(R"({"meta": 1})"), kWeb).empty());
  // Elements of a lists array are kept without looking at their type, so two plain numbers count
  // as two.
  EXPECT_EQ(normalize_lists(Json::parse(R"({"lists": [1, 2]})"), kWeb).size(), 2u);
}

// A `data` member that is neither an array nor an object holds no record:
// posts, users and lists all give none for it, where lists and users once
// rebuilt one record out of nothing (a list printed as "@/").
TEST(Normalizers, AgreeOnWhatADataMemberHolds) {
  struct Case {
    const char* answer;
    std::size_t count;
  };
  const Case cases[] = {
      {R"({"data": "x"})", 0},
      {R"({"data": null})", 0},
      {R"({"data": 5})", 0},
      {R"({"data": true})", 0},
      {R"({"data": []})", 0},
      {R"({"data": {"id": "1"}})", 1},
      {R"({"data": [{"id": "1"}, {"id": "2"}]})", 2},
  };
  // One parsed answer goes to all three normalizers, so a change to how one of them reads data
  // fails here unless the others follow.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const Json answer = Json::parse(c.answer);
    EXPECT_EQ(normalize_statuses(answer).size(), c.count);
    EXPECT_EQ(normalize_users(answer).size(), c.count);
    EXPECT_EQ(normalize_lists(answer, kWeb).size(), c.count);
  }
}

// The function is given the normalized records and the raw answer, because the raw one is needed
// when no record was found.
TEST(ShownRecord, TheFirstRecordElseTheAnswerAsReceivedElseNothing) {
  struct Case {
    const char* answer;
    std::optional<const char*> shown;
  };
  // Emptiness is tested after normalizing: {"data": {}} does yield a record, but an empty one, so
  // nothing is shown. {"meta": {}} has no record and no data member, so the answer itself is
  // shown, while {"data": null} is not.
  const Case cases[] = {
      {R"({"data": {"id": "5", "text": "t"}})",
       R"({"id": "5", "id_str": "5", "text": "t", "full_text": "t"})"},
      {R"([{"id": "6"}, {"id": "7"}])", R"({"id": "6"})"},
      // An older endpoint's record, shown with its own members.
      {R"({"id_str": "8", "text": "t"})", R"({"id_str": "8", "text": "t"})"},
      {R"({"meta": {}})", R"({"meta": {}})"},
      // No record: a blank body (null), nothing in it, or a data without one.
      {"null", std::nullopt},
      {"{}", std::nullopt},
      {R"("x")", std::nullopt},
      {"[]", std::nullopt},
      {"[null]", std::nullopt},
      {"[{}]", std::nullopt},
      {R"({"data": null})", std::nullopt},
      {R"({"data": []})", std::nullopt},
      {R"({"data": {}})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const Json answer = Json::parse(c.answer);
    const std::optional<Json> shown = shown_record(normalize_statuses(answer), answer);
    // Stopping on a mismatch also protects the dereference of c.shown below, which is valid only
    // when both sides hold a value.
    ASSERT_EQ(shown.has_value(), c.shown.has_value());
    if (shown) {
      EXPECT_EQ(*shown, Json::parse(*c.shown));
    }
  }
}

// value_text turns one JSON value into id text, and object_id picks which member of a record to
// read.
TEST(RecordIds, ValueTextAndObjectId) {
  struct Case {
    const char* value;
    std::optional<std::string> text;
  };
  // Integers are written out exactly over the signed and unsigned 64-bit ranges. The 20-digit
  // 99999999999999999999 is beyond both, so the JSON library parses it as a float, and floats such
  // as 2.0 are refused.
  const Case values[] = {
      {R"("abc")", "abc"},
      {"18446744073709551615", "18446744073709551615"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"-5", "-5"},
      {"true", "true"},
      {"false", "false"},
      {"2.0", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const Case& c : values) EXPECT_EQ(value_text(Json::parse(c.value)), c.text) << c.value;

  // An id_str that is a string wins even when empty, but one of another type is passed over: 3
  // beside "9" gives "9", not "3".
  const Case records[] = {
      {R"({"id": 12})", "12"},
      {R"({"id": 1.5})", std::nullopt},
      {R"({"id_str": 3, "id": "9"})", "9"},
      {R"({"id_str": "", "id": 7})", ""},
      {R"({"id_str": null})", std::nullopt},
      {R"({})", std::nullopt},
      {R"("12")", std::nullopt},
  };
  for (const Case& c : records) EXPECT_EQ(object_id(Json::parse(c.value)), c.text) << c.value;
}

// Covers the two ways of going over many records: an index for lookups, and a flat list that keeps
// order and repeats.
TEST(RecordIds, IndexAndResponseIds) {
  // "1" and 1 become the same key, so the later record replaces the earlier one. The record
  // without an id is left out and the empty id is a key of its own, which makes two entries from
  // four records.
  const RecordIndex index =
      index_by_id(Json::parse(R"([{"id": "1", "n": "first"}, {"x": 0}, {"id": 1, "n": "later"},
                                   {"id_str": "", "n": "empty"}])"));
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at("1")["n"], "later");
  EXPECT_EQ(index.at("")["n"], "empty");
  EXPECT_TRUE(index_by_id(Json::parse("{}")).empty());

  using Ids = std::vector<std::string>;
  struct Case {
    const char* answer;
    Ids ids;
  };
  // An ids array settles the result even if nothing in it is usable: [null] gives an empty list
  // and data is not tried. Anything else under ids falls through to data, where repeated and empty
  // ids are kept but records without an id are skipped.
  const Case cases[] = {
      {R"({"ids": [1, "2", null, 3.5]})", {"1", "2"}},
      {R"({"ids": [null], "data": [{"id": "9"}]})", {}},
      {R"({"ids": "no", "data": [{"id": "9"}, {}, {"id_str": ""}, {"id": "9"}]})", {"9", "", "9"}},
      {R"({"data": {"id": 4}})", {"4"}},
      {R"({"data": "4"})", {}},
      {R"({"data": null})", {}},
      {R"([{"id": "1"}])", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(response_ids(Json::parse(c.answer)), c.ids) << c.answer;

  // An element that is not an object is skipped, so the result can be shorter than the input and
  // positions need not match.
  EXPECT_EQ(record_ids(Json::parse(R"([{"id": 1}, 5, {"id_str": "b"}])").get<Json::array_t>()),
            (Ids{"1", "b"}));
}

// The given id is returned first; otherwise author_id_or reads the top-level author_id and
// id_or_data_id reads data.id. An empty author_id is still a value, a numeric one is not, and an
// id outside data is not used as a substitute.
TEST(RecordIds, GivenIdsWin) {
  const Json v2_post = Json::parse(R"({"author_id": "", "data": {"id": "77"}})");
  EXPECT_EQ(author_id_or("5", v2_post), "5");
  EXPECT_EQ(author_id_or(std::nullopt, v2_post), "");
  EXPECT_EQ(author_id_or(std::nullopt, Json::parse(R"({"author_id": 5})")), std::nullopt);
  EXPECT_EQ(id_or_data_id("1", v2_post), "1");
  EXPECT_EQ(id_or_data_id(std::nullopt, v2_post), "77");
  EXPECT_EQ(id_or_data_id(std::nullopt, Json::parse(R"({"id": "1"})")), std::nullopt);
}

}  // namespace
}  // namespace vell
