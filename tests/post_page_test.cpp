// A page of posts read straight from its text must give exactly what the
// whole answer, parsed and rebuilt, gives: the same posts member for member
// and what the paginator reads to go on. Each case is an answer text; the
// odd ones are the shapes where a shortcut would go wrong.
#include "records/post_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/json_access.h"
#include "support/paths.h"

namespace vell {
namespace {

// What the paginator and the listing get from the whole parsed answer; the
// page read is handed back. With `as_text`, the posts are also compared as
// texts, so that a number of another kind (1 and 1.0 are equal values) shows.
PostPage expect_same_as_whole(const std::string& text, const std::string& label,
                              bool as_text = true) {
  const Json whole = parse_json(text);
  const std::vector<TweetRecord> expected =
      whole.is_discarded() ? std::vector<TweetRecord>{} : normalize_statuses(whole);
  PostPage page = read_post_page(text);

  EXPECT_EQ(page.posts.size(), expected.size()) << label;
  for (std::size_t i = 0; i < expected.size() && i < page.posts.size(); ++i) {
    if (page.posts[i] != expected[i] || (as_text && page.posts[i].dump() != expected[i].dump())) {
      ADD_FAILURE() << label << ", post " << i << ":\n"
                    << page.posts[i].dump() << "\nwhole answer:\n"
                    << expected[i].dump();
    }
  }
  const bool goes_on = whole.is_object() && !whole.empty();
  EXPECT_EQ(page.outline.is_object() && !page.outline.empty(), goes_on) << label;
  for (const char* key : {"meta", "errors"}) {
    const Json* kept = member(whole, key);
    const Json* read = member(page.outline, key);
    EXPECT_EQ(read != nullptr, kept != nullptr) << label << ", " << key;
    if (kept != nullptr && read != nullptr) {
      EXPECT_EQ(read->dump(), kept->dump()) << label;
    }
  }
  EXPECT_EQ(has_member(page.outline, "data"), has_member(whole, "data")) << label;
  EXPECT_EQ(page.json, !whole.is_discarded()) << label;
  return page;
}

TEST(PostPage, FixturesReadAsTheWholeAnswer) {
  for (const char* name : {"v2_timeline.json", "v2_timeline_page2.json", "v1_timeline.json",
                           "v2_post.json", "v2_users.json", "v2_user.json"}) {
    expect_same_as_whole(testing::read_fixture(name), name);
  }
}

TEST(PostPage, OddShapesReadAsTheWholeAnswer) {
  const std::pair<const char*, const char*> cases[] = {
      // Texts and ids.
      {"texts",
       R"({"data":[{"id":"1","full_text":null,"text":"t"},{"id":"2","full_text":5,"text":"t"},
          {"id":"3","text":"only"},{"id":"4"},{"id":"5","full_text":"f","text":"t"}]})"},
      {"ids",
       R"({"data":[{"id_str":"","id":7,"text":"a"},{"id":12},{"id":1.5},{"id_str":3,"id":"9"},
          {"id":18446744073709551615},{"id":-5},{"id":true},{"id_str":"s","id":"x"}]})"},
      // Authors and places.
      {"authors",
       R"({"data":[{"id":"1","author_id":"101"},{"id":"2","author_id":"999"},
          {"id":"3","author_id":101},{"id":"4","author_id":""}],
          "includes":{"users":[{"id":"101","username":"first"},{"id":"101","username":"second",
          "public_metrics":{"like_count":5,"tweet_count":null}},{"username":"no id"},7,
          {"id_str":"","id":"x","name":"empty id"}]}})"},
      {"user members",
       R"({"data":[{"author_id":"7"}],"includes":{"users":[{"id":7,"username":9,"created_at":1,
          "name":"N","verified":true,"protected":null,"description":"d","location":"l",
          "url":"u","pinned_tweet_id":"3","public_metrics":{"followers_count":1,
          "following_count":2,"listed_count":3,"tweet_count":4,"like_count":5,"other":6}}]}})"},
      {"user metrics not an object",
       R"({"data":[{"author_id":"7"}],"includes":{"users":[{"id":"7",
          "public_metrics":{"like_count":1},"public_metrics":[1]}]}})"},
      {"places",
       R"({"data":[{"geo":{"place_id":"p1"}},{"geo":{"place_id":"zz"}},{"geo":"p1"},
          {"geo":{"place_id":1}},{"geo":{"place_id":"p1"},"geo":{"x":1}},{"geo":{"place_id":"p2"}}],
          "includes":{"places":[{"id":"p1","name":"A","attributes":{"region":"R"}},
          {"id":"p2","name":"old"},{"id":"p2","name":"new"},"p3",{"name":"no id"}]}})"},
      {"includes first",
       R"({"includes":{"users":[{"id":"1","username":"u"}]},"data":[{"author_id":"1"}]})"},
      {"includes not an object",
       R"({"data":[{"author_id":"1"}],"includes":[{"users":[{"id":"1","username":"u"}]}]})"},
      {"users replaced by a later member",
       R"({"data":[{"author_id":"1"}],"includes":{"users":[{"id":"1","username":"u"}],
          "users":5}})"},
      // Counts.
      {"counts",
       R"({"data":[{"public_metrics":{"retweet_count":1,"like_count":null,"reply_count":3}},
          {"public_metrics":"none"},{"public_metrics":{"like_count":2,"retweet_count":3},"public_metrics":{}},
          {"public_metrics":{"retweet_count":1.5,"like_count":-2}}]})"},
      // Elements and members of every kind.
      {"elements", R"({"data":[3,"x",null,[1,{"a":2}],{},true,{"id":"1","text":"kept"}]})"},
      {"members passed over",
       R"({"errors":[{"message":"m","nested":[[{"deep":[1,[2,{"x":{}}]]}]]}],
          "data":[{"id":"1","edit_history_tweet_ids":["1"],"context_annotations":[{"domain":
          {"id":"1","x":[1,[2,{"a":3}]]}}],"text":"t","lang":"en"}],"extra":{"data":[1]}})"},
      {"entities built whole",
       R"({"data":[{"id":"1","text":"a https://t.co/x","entities":{"urls":[{"start":2,"end":20,
          "url":"https://t.co/x","expanded_url":"https://e.com/\u00e9?a=\"b\"","images":[{"w":1},
          []]}],"hashtags":[],"mentions":[{"username":"bob"}]},"source":{"name":"app"}}]})"},
      {"strings and numbers",
       R"({"data":[{"id":"1","text":"caf\u00e9 \ud83d\ude00 \"quoted\" \\ \/ \n\t","source":
          [18446744073709551615,18446744073709551616,-9223372036854775808,-0,1.5e3,2.0,0]}]})"},
      // Repeated members: the later wins.
      {"repeated members",
       R"({"data":[{"id":"1"}],"data":[{"id":"2","text":"a","text":"b"}],"meta":{"a":1},
          "meta":{"next_token":"n"},"includes":{"users":[{"id":"1"}]},"includes":{}})"},
      // Shapes rebuilt from the whole answer.
      {"v1.1 post inside data", R"({"data":[{"id":"1","user":{"screen_name":"a"},"x":1}]})"},
      {"v1.1 user inside includes",
       R"({"data":[{"author_id":"1"}],"includes":{"users":[{"id":"1","screen_name":"s",
          "extra":2}]}})"},
      {"one post", R"({"data":{"id":"1","text":"single"},"meta":{"next_token":"t"}})"},
      {"array answer", R"([{"id":"1","text":"v1"},{"id":"2"}])"},
      {"statuses", R"({"statuses":[{"id":"1","text":"found"}],"data":[{"id":"2"}]})"},
      {"statuses not an array", R"({"statuses":{"x":1},"data":[{"id":"2"}]})"},
      // Answers without posts.
      {"data null", R"({"data":null,"meta":{"next_token":"t"}})"},
      {"data a string", R"({"data":"x"})"},
      {"no data", R"({"meta":{"result_count":0}})"},
      {"errors only",
       R"({"errors":[{"message":"m","detail":"d"},{"title":"t"},3],"meta":{"result_count":0}})"},
      {"errors beside data", R"({"data":[{"id":"1"}],"errors":[{"message":"partial"}]})"},
      {"empty object", "{}"},
      {"scalar", "42"},
      {"string", R"("text")"},
      {"blank", " \n "},
      {"not JSON", "<html>busy</html>"},
      {"cut short", R"({"data":[{"id":"1","text":"a")"},
      {"trailing text", R"({"data":[{"id":"1"}]} x)"},
      {"comment", R"({"data":[]} // no)"},
  };
  for (const auto& [label, text] : cases) expect_same_as_whole(text, label);
}

TEST(PostPage, NothingButWhiteSpaceFollowsTheAnswer) {
  // nlohmann's parser, which reads what the quick reader refuses, would stop
  // at the NUL and read the page before it.
  const std::string text = R"({"data":[{"id":"1"}]})" + std::string(1, '\0') + "junk";
  const PostPage page = expect_same_as_whole(text, "a NUL and junk");
  EXPECT_FALSE(page.json);
  EXPECT_TRUE(page.posts.empty());
}

TEST(PostPage, DeepAndHugeAnswersAreBoundedAsTheWholeAnswerBoundsThem) {
  // Nesting past the bound, even in a member the rebuild passes over, makes
  // the text no JSON at all; just below the bound it is read.
  const auto nested = [](std::size_t depth) {
    return R"({"data":[{"id":"1","x":)" + std::string(depth - 3, '[') +
           std::string(depth - 3, ']') + "}]}";
  };
  EXPECT_EQ(expect_same_as_whole(nested(512), "deepest allowed").posts.size(), 1u);
  const PostPage deep = expect_same_as_whole(nested(513), "too deep");
  EXPECT_TRUE(deep.posts.empty());
  EXPECT_TRUE(deep.too_deep);
  // So say nlohmann's parser, which reads what the quick reader refuses (a
  // byte-order mark), and the whole-answer path (an answer that is an array).
  EXPECT_TRUE(read_post_page("\xEF\xBB\xBF" + nested(513)).too_deep);
  EXPECT_TRUE(read_post_page(std::string(513, '[') + std::string(513, ']')).too_deep);
  EXPECT_FALSE(read_post_page("not json").too_deep);

  // Two authors of a mebibyte each, one of them in a member the rebuild
  // passes over, named by a hundred posts: the copies stop at the same post.
  const std::string mebibyte(std::size_t{1} << 20, 'd');
  Json answer = {
      {"data", Json::array()},
      {"includes",
       {{"users",
         {{{"id", "7"}, {"username", "kept"}, {"description", mebibyte}},
          {{"id", "8"}, {"username", "passed"}, {"profile_banner", {{"text", mebibyte}}}}}},
        {"places", {{{"id", "p"}, {"name", "Somewhere"}}}}}}};
  for (int i = 0; i < 100; ++i) {
    answer["data"].push_back({{"id", std::to_string(i)},
                              {"author_id", i % 2 == 0 ? "7" : "8"},
                              {"geo", {{"place_id", "p"}}}});
  }
  const PostPage page = expect_same_as_whole(answer.dump(), "huge authors", false);
  ASSERT_EQ(page.posts.size(), 100u);
  EXPECT_FALSE(page.posts[99]["user"].contains("name"));
  EXPECT_EQ(page.posts[99]["user"]["screen_name"], "8");  // the bare author
}

}  // namespace
}  // namespace vell
