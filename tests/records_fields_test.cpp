/*
 * Checks the readers that pull display values (text, screen name, location, time, message partner)
 * out of post and direct-message JSON. Most tests walk a table of small inline records and print
 * the record or a case name on failure, so an odd member type can be pinned with one new row.
 * Fixture files then run the same readers on whole answers. V2 timeline posts go through
 * normalize_statuses first, because the post readers work on the rebuilt shape, while
 * direct-message events are read as sent in both API versions. Wrong types are expected to give an
 * empty string or nullopt, not an exception.
 */
#include <gtest/gtest.h>

#include "records/api_time.h"
#include "records/dm_fields.h"
#include "records/field_readers.h"
#include "records/normalize.h"
#include "support/instant_printer.h"
#include "support/paths.h"

namespace vell {
namespace {

Json fixture(const std::string& name) { return testing::read_fixture_json(name); }

// Fixes both the choice of base text and the link replacement rule. The replacement has to be one
// left-to-right pass over the text as sent: replacing entry by entry would turn "u w u" with u->w
// and w->u into "u u u" instead of "w u w".
TEST(TweetText, BaseTextAndLinkExpansion) {
  struct Case {
    const char* post;
    bool decode;
    const char* text;
  };
  // A full_text member of the wrong type still hides text, so the first row is empty and not "t".
  // Presence decides which member is read; its type decides whether anything comes out.
  const Case cases[] = {
      {R"({"full_text": 5, "text": "t"})", true, ""},
      {R"({"text": "only"})", false, "only"},
      {R"({})", true, ""},
      {R"("not a post")", true, ""},
      // Every occurrence, exactly as written; without the flag nothing changes.
      {R"({"text": "a u b u", "entities": {"urls": [{"url": "u", "expanded_url": "X"}]}})", true,
       "a X b X"},
      {R"({"text": "a u b u", "entities": {"urls": [{"url": "u", "expanded_url": "X"}]}})", false,
       "a u b u"},
      {R"({"text": "U u", "entities": {"urls": [{"url": "u", "expanded_url": 1}, 4]}})", true,
       "U u"},
      // The inserted text is not searched again by the same entry...
      {R"({"text": "ab", "entities": {"urls": [{"url": "a", "expanded_url": "aa"}]}})", true,
       "aab"},
      // ...nor by any other entry: each link of the text is replaced once.
      {R"({"text": "s", "entities": {"urls": [{"url": "s", "expanded_url": "long"},
                                               {"url": "ng", "expanded_url": "NG"}]}})",
       true, "long"},
      {R"({"text": "u w u", "entities": {"urls": [{"url": "u", "expanded_url": "w"},
                                                   {"url": "w", "expanded_url": "u"}]}})",
       true, "w u w"},
      // Leftmost first; where two links start together, the longer one; of two
      // entries for one link, the first.
      {R"({"text": "t/ab t/a", "entities": {"urls": [{"url": "t/a", "expanded_url": "A"},
                                                      {"url": "t/ab", "expanded_url": "B"}]}})",
       true, "B A"},
      {R"({"text": "abc", "entities": {"urls": [{"url": "bc", "expanded_url": "1"},
                                                 {"url": "ab", "expanded_url": "2"}]}})",
       true, "2c"},
      {R"({"text": "u.u", "entities": {"urls": [{"url": "u", "expanded_url": "1"},
                                                 {"url": "u", "expanded_url": "2"},
                                                 {"url": ".", "expanded_url": "*"}]}})",
       true, "1*1"},
      {R"({"text": "aaa", "entities": {"urls": [{"url": "aa", "expanded_url": "b"}]}})", true,
       "ba"},
      // An empty link names nothing and is skipped.
      {R"({"text": "abc", "entities": {"urls": [{"url": "", "expanded_url": "X"}]}})", true, "abc"},
      {R"({"text": "u", "entities": {"urls": {"url": "u", "expanded_url": "X"}}})", true, "u"},
      {R"({"text": "u", "entities": [{"url": "u", "expanded_url": "X"}]})", true, "u"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tweet_text(Json::parse(c.post), c.decode), c.text) << c.post;
  }

  // The v2 post is rebuilt before it is read, while the v1.1 post further down goes in as
  // received. Both routes must end in the expanded link.
  const auto posts = normalize_statuses(fixture("v2_timeline.json"));
  EXPECT_EQ(tweet_text(posts[0], true), "Harbour walk this morning https://example.com/harbour");
  const Json v1 = fixture("v1_timeline.json");
  EXPECT_EQ(tweet_text(v1[0], true), "Old-style post with a link https://example.org/article");
}

// The two readers differ when no usable name exists: screen_name_of gives an empty string,
// screen_name_or the fall-back without its leading '@' signs.
TEST(ScreenNames, MembersAndFallBacks) {
  struct Case {
    const char* record;
    const char* of;   // screen_name_of
    const char* or_;  // screen_name_or with fall-back "@@fb"
  };
  // A screen_name member that is present blocks username, even when null. An empty string still
  // counts as a name, so the second row returns "" from both readers, while the null row uses the
  // fall-back.
  const Case cases[] = {
      {R"({"screen_name": "a", "username": "b"})", "a", "a"},
      {R"({"screen_name": "", "username": "b"})", "", ""},
      {R"({"screen_name": null, "username": "b"})", "", "fb"},
      {R"({"username": "b"})", "b", "b"},
      {R"({"username": 4})", "", "fb"},
      {R"({})", "", "fb"},
      {R"(null)", "", "fb"},
      {R"(["screen_name"])", "", "fb"},
  };
  for (const Case& c : cases) {
    const Json record = Json::parse(c.record);
    EXPECT_EQ(screen_name_of(record), c.of) << c.record;
    EXPECT_EQ(screen_name_or(record, "@@fb"), c.or_) << c.record;
  }
  // Stripping stops at the first character that is not '@': "a@b" keeps its inner sign, and "@@"
  // has nothing left.
  EXPECT_EQ(screen_name_or(Json(), "a@b"), "a@b");
  EXPECT_EQ(screen_name_or(Json(), "@@"), "");
}

// Location parts are joined from most to least detailed. Attributes add street, locality and
// region only as far as they are present, and a post without a usable place gives an empty line.
TEST(LocationOf, MostDetailedCombination) {
  struct Case {
    const char* place;
    const char* line;
  };
  // Country is joined on only in rows that also have full_name: name "N" with country "C" alone
  // gives "N", not "N, C". With full_name present but an empty country, the result is the full
  // name by itself, without a trailing comma.
  const Case cases[] = {
      {R"({"name": "N", "full_name": "F", "country": "C",
           "attributes": {"street_address": "S", "locality": "L", "region": "R"}})",
       "N, S, L, R, C"},
      {R"({"name": "N", "full_name": "F", "country": "C",
           "attributes": {"locality": "L", "region": "R"}})",
       "N, L, R, C"},
      {R"({"full_name": "F", "country": "C", "attributes": {"region": "R"}})", "F, R, C"},
      {R"({"full_name": "F", "country": "C"})", "F, C"},
      {R"({"full_name": "F", "country": "C", "attributes": "R"})", "F, C"},
      {R"({"name": "N", "country": "C"})", "N"},
      {R"({"name": "N", "full_name": "F", "country": ""})", "F"},
      {R"({"name": 5, "full_name": 6, "country": "C"})", ""},
      {R"("Bristol")", ""},
  };
  for (const Case& c : cases) {
    // The reader takes a post, not a place, so the parsed place is wrapped under "place" first.
    EXPECT_EQ(location_of(Json{{"place", Json::parse(c.place)}}), c.line) << c.place;
  }
  EXPECT_EQ(location_of(Json()), "");
  EXPECT_EQ(location_of(normalize_statuses(fixture("v2_timeline.json"))[0]),
            "Harbourside, Bristol, England, United Kingdom");
  EXPECT_EQ(location_of(fixture("v1_timeline.json")[0]), "Bristol, England, United Kingdom");
}

// Expected values go through parse_api_time, so the comparison is between instants and does not
// depend on how either version writes its dates.
TEST(CreatedAtTime, BothVersionsAndOddMembers) {
  EXPECT_EQ(created_at_time(fixture("v1_timeline.json")[1]),
            parse_api_time("2024-01-15T12:00:00Z"));
  EXPECT_EQ(created_at_time(normalize_statuses(fixture("v2_timeline.json"))[2]),
            parse_api_time("2024-03-02T18:05:30Z"));
  // A number is not taken as an epoch time here, and text that does not parse gives nullopt. In
  // the last check the time is valid, but it is a bare string and not a member of a record.
  EXPECT_EQ(created_at_time(Json{{"created_at", 1539202764}}), std::nullopt);
  EXPECT_EQ(created_at_time(Json{{"created_at", "soon"}}), std::nullopt);
  EXPECT_EQ(created_at_time(Json("2024-01-15T12:00:00Z")), std::nullopt);
}

// Each event is read twice, as received and as sent, since the direction decides where the partner
// comes from. In v1.1 that is the sender or the target's recipient; in v2 it is the sender or the
// conversation id.
TEST(DmFields, SenderAndPartner) {
  struct Case {
    const char* event;
    const char* sender;
    const char* partner_received;  // own id "1"
    const char* partner_sent;
  };
  // In v2 the partner is the first part of the conversation id that differs from the own id: "1-5"
  // and "5-1" both give "5" for own id "1", and "1-1" leaves nothing. A message_create that is not
  // an object, such as 7, makes the event read as v2.
  const Case cases[] = {
      // v1.1: a numeric message_create.sender_id hides the top-level one.
      {R"({"message_create": {"sender_id": 2}, "sender_id": "3"})", "", "", ""},
      {R"({"message_create": {"sender_id": "2", "target": {"recipient_id": "9"}}})", "2", "2", "9"},
      // Sent without target: empty, the conversation id is not consulted.
      {R"({"message_create": {"sender_id": "1"}, "dm_conversation_id": "1-5"})", "1", "1", ""},
      {R"({"message_create": 7, "sender_id": "4"})", "4", "4", ""},
      {R"({"message_create": {"target": {"recipient_id": ""}}})", "", "", ""},
      // v2: the own id as sender sends us to the conversation id.
      {R"({"sender_id": "1", "dm_conversation_id": "1-5"})", "1", "5", "5"},
      {R"({"sender_id": "1", "dm_conversation_id": "5-1"})", "1", "5", "5"},
      {R"({"sender_id": "5", "dm_conversation_id": "1-6"})", "5", "5", "6"},
      {R"({"sender_id": "1", "dm_conversation_id": "1"})", "1", "", ""},
      {R"({"sender_id": "1", "dm_conversation_id": "1-1"})", "1", "", ""},
      {R"({"sender_id": "1", "dm_conversation_id": "-5"})", "1", "", ""},
      {R"({"sender_id": "1", "dm_conversation_id": 15})", "1", "", ""},
      {R"({"sender_id": ""})", "", "", ""},
      {R"("event")", "", "", ""},
  };
  // The own id stays "1" in both directions, so a row whose sender is "1" but is read as received
  // shows what happens when the flag and the sender disagree.
  for (const Case& c : cases) {
    const Json event = Json::parse(c.event);
    EXPECT_EQ(dm_sender_id(event), c.sender) << c.event;
    EXPECT_EQ(dm_partner_id(event, "1", false), c.partner_received) << c.event;
    EXPECT_EQ(dm_partner_id(event, "1", true), c.partner_sent) << c.event;
  }
  // With an empty own id, a leading '-' gives the empty first part... which
  // then equals the own id, so the next part is the partner.
  const Json dashed = Json::parse(R"({"dm_conversation_id": "-5"})");
  // The empty part before '-' differs from "1", so it is itself returned as the partner. A missing
  // conversation id gives nullopt instead, which keeps "no id to read" apart from "empty partner".
  EXPECT_EQ(partner_from_conversation_id(dashed, "1"), "");
  EXPECT_EQ(partner_from_conversation_id(dashed, ""), "5");
  EXPECT_EQ(partner_from_conversation_id(Json::parse("{}"), "1"), std::nullopt);

  const Json v1 = fixture("v1_dm_events.json")["events"];
  EXPECT_EQ(dm_partner_id(v1[0], "101", false), "202");
  EXPECT_EQ(dm_partner_id(v1[1], "101", true), "303");
  const Json v2 = fixture("v2_dm_events.json")["data"];
  EXPECT_EQ(dm_partner_id(v2[0], "101", false), "202");
  EXPECT_EQ(dm_partner_id(v2[1], "101", true), "303");
}

// Collects partners whose names are still unknown. K is skipped because the index already has that
// key, and the event from "me" yields no partner as it has no conversation id.
TEST(DmFields, NewPartners) {
  const Json events = Json::parse(R"([
    {"sender_id": "A"}, {"sender_id": "me"}, {"sender_id": "A"}, {"sender_id": "K"},
    {"sender_id": "B"}])");
  const RecordIndex names = {{"K", Json::object()}};
  const auto& list = events.get_ref<const Json::array_t&>();
  // Repeats are kept, so A is listed twice; a caller that wants each id once has to remove
  // duplicates itself.
  EXPECT_EQ(new_dm_partners(list, "me", false, names), (std::vector<std::string>{"A", "A", "B"}));

  std::vector<std::string> seen;
  // The callback's result says whether to go on. It returns true after the first id and false
  // after the second, so B is not reached.
  new_dm_partners(list, "me", false, names, [&](const std::string& id) {
    seen.push_back(id);
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "A"})) << "stops when told to";
}

TEST(TweetText, LinkExpansionStopsAtTheBound) {
  // Expansion goes on while the text would stay within 1 MiB (or its own
  // length, when longer); the link that would pass that, and all after it,
  // stay as sent.
  constexpr std::size_t kMiB = 1048576;
  // Builds one link entry in the shape the expansion reads.
  const auto link = [](std::string url, std::string expanded) {
    return Json{{"url", std::move(url)}, {"expanded_url", std::move(expanded)}};
  };
  struct Case {
    const char* name;
    std::string text;
    Json urls;
    std::string result;
  };
  // In the first row a replacement adds 65536 - 1 = 65535 bytes. After 15 of them the text has
  // 983040 + 65521 = 1048561 bytes, and a sixteenth would make it 1114096, past the bound.
  const Case cases[] = {
      // 64 KiB of "a", each "a" a link to 64 KiB of "b": 15 fit, the text
      // ends 15 bytes short of 1 MiB.
      {"squared",
       std::string(65536, 'a'),
       {link("a", std::string(65536, 'b'))},
       std::string(983040, 'b') + std::string(65521, 'a')},
      // The same among other links, where all are searched at once.
      {"squared among others",
       std::string(65536, 'a') + "z",
       {link("a", std::string(65536, 'b')), link("z", "Z")},
       std::string(983040, 'b') + std::string(65521, 'a') + "z"},
      {"exactly 1 MiB",
       "ab",
       {link("a", std::string(kMiB - 1, 'c'))},
       std::string(kMiB - 1, 'c') + "b"},
      {"one byte past", "ab", {link("a", std::string(kMiB, 'c'))}, "ab"},
      // Past 1 MiB of its own, a text may not grow, and may shrink.
      {"long text grows",
       "u" + std::string(kMiB, 'x'),
       {link("u", "uu")},
       "u" + std::string(kMiB, 'x')},
      {"long text shrinks",
       "uu" + std::string(kMiB, 'x'),
       {link("uu", "U")},
       "U" + std::string(kMiB, 'x')},
  };
  // Each case names itself through the trace, since printing its text would flood the output.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json post = {{"text", c.text}, {"entities", {{"urls", c.urls}}}};
    const std::string text = tweet_text(post, true);
    // Sizes are compared first, so a failure still shows how far the expansion went.
    EXPECT_EQ(text.size(), c.result.size());
    EXPECT_TRUE(text == c.result);  // no dump of megabytes on failure
  }
  // Direct messages expand through the same rule.
  const Json event = {{"text", std::string(65536, 'a')},
                      {"urls", {link("a", std::string(65536, 'b'))}}};
  EXPECT_TRUE(dm_text(event, true) == std::string(983040, 'b') + std::string(65521, 'a'));
}

// Text and links are looked up separately, each in the v1.1 place first and then at the top level
// of the event.
TEST(DmFields, TextWithLinks) {
  struct Case {
    const char* event;
    const char* plain;
    const char* decoded;
  };
  // A present member stops the search even when it is unusable: message_data.text of 3 gives "",
  // not "top". An empty entities object has no urls member, so the top-level list is used there.
  const Case cases[] = {
      {R"({"text": "go u", "urls": [{"url": "u", "expanded_url": "X"}]})", "go u", "go X"},
      // v1.1: an empty entities.urls expands nothing; the top-level list is not tried.
      {R"({"message_create": {"message_data": {"text": "go u", "entities": {"urls": []}}},
           "urls": [{"url": "u", "expanded_url": "X"}]})",
       "go u", "go u"},
      {R"({"message_create": {"message_data": {"text": "go u", "entities": {}}},
           "urls": [{"url": "u", "expanded_url": "X"}]})",
       "go u", "go X"},
      {R"({"message_create": {"message_data": {"text": 3}}, "text": "top"})", "", ""},
      {R"({"message_create": {"message_data": {}}, "text": "top"})", "top", "top"},
      {R"({"text": "go u", "urls": {"url": "u", "expanded_url": "X"}})", "go u", "go u"},
      {R"([1])", "", ""},
  };
  for (const Case& c : cases) {
    const Json event = Json::parse(c.event);
    EXPECT_EQ(dm_text(event, false), c.plain) << c.event;
    EXPECT_EQ(dm_text(event, true), c.decoded) << c.event;
  }
  // Entries whose expansion holds their own link do not multiply the text.
  Json event = {{"text", "a"}, {"urls", Json::array()}};
  // Eight entries applied one after another would multiply the text by 16 each time, to 16^8 or
  // about four billion characters. With a single pass, the first entry replaces the one "a" and
  // the result stays at 16.
  for (int i = 0; i < 8; ++i) {
    event["urls"].push_back({{"url", "a"}, {"expanded_url", "aaaaaaaaaaaaaaaa"}});
  }
  EXPECT_EQ(dm_text(event, true), "aaaaaaaaaaaaaaaa");
  EXPECT_EQ(dm_text(fixture("v1_dm_events.json")["events"][0], true), "See https://example.com/dm");
  EXPECT_EQ(dm_text(fixture("v2_dm_events.json")["data"][0], true), "Link https://example.com/v2");
}

// created_timestamp holds milliseconds as text and is tried first; created_at is used when the
// stamp does not parse.
TEST(DmFields, TimeFromTimestampOrCreatedAt) {
  const auto at = [](const char* text) { return *parse_api_time(text); };
  const std::optional<Instant> fallback = at("2020-01-01T00:00:00Z");
  struct Case {
    const char* stamp;
    std::optional<Instant> time;
  };
  // The nanosecond part stays positive, so -1 ms is second -1 plus 999'000'000 ns. 1719738900123
  // splits into 1719738900 seconds and 123 ms. A sign is accepted, but a leading space, an
  // exponent or a trailing letter is not.
  const Case cases[] = {
      {"-1", Instant{-1, 999'000'000}},
      {"+1000", Instant{1, 0}},
      {"1719738900123", Instant{1719738900, 123'000'000}},
      {"-0", Instant{0, 0}},
      {" 1", fallback},
      {"1e3", fallback},
      {"", fallback},
      {"-", fallback},
      {"12a", fallback},
      {"9223372036854775807", fallback},  // beyond the years an instant holds
      {"9223372036854775808", fallback},  // beyond 64 bits
      {"-9223372036854775808", fallback},
  };
  for (const Case& c : cases) {
    const Json event = {{"created_timestamp", c.stamp}, {"created_at", "2020-01-01T00:00:00Z"}};
    EXPECT_EQ(dm_time(event), c.time) << c.stamp;
  }
  // A stamp sent as a JSON number is not read, and with no created_at beside it there is no time
  // at all.
  EXPECT_EQ(dm_time(Json{{"created_timestamp", 1000}}), std::nullopt);
  EXPECT_EQ(dm_time(Json{{"created_at", 5}}), std::nullopt);
  EXPECT_EQ(dm_time(Json{{"created_at", "yesterday"}}), std::nullopt);
  EXPECT_EQ(dm_time(Json("x")), std::nullopt);
  EXPECT_EQ(dm_time(fixture("v1_dm_events.json")["events"][0]), at("2024-06-30T09:15:00Z"));
  EXPECT_EQ(dm_time(fixture("v2_dm_events.json")["data"][1]), at("2024-06-30T09:20:00Z"));
}

}  // namespace
}  // namespace vell
