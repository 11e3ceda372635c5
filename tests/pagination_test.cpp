/*
 * Checks how listings are read page by page: which query goes out, how the next token is followed,
 * what ends the reading and what a failed page does to the pages before it. The tests queue page
 * answers on a fake service, call a reader, then compare both the returned records and the
 * recorded requests. Queued answers are served in order and the last one repeats, so a page with a
 * token can stand for an endless listing. Requests pile up until cleared, which is why steps that
 * count them clear first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "api/app_only_listings.h"
#include "api/search_users.h"
#include "api/timeline_posts.h"
#include "records/record_ids.h"
#include "support/answers.h"
#include "support/standard_fields.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using testing::backend_for;
using testing::FakeService;
using testing::Pairs;
using testing::post_page;
using testing::Reply;
using testing::users_page;

constexpr const char* kTimeline = "/2/users/1/tweets";

std::vector<std::string> ids_of(const std::vector<Json>& records) { return record_ids(records); }

// Builds the ids expected from generated pages: numbers(3, 2) is {"3", "4"}.
std::vector<std::string> numbers(int first, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(std::to_string(first + i));
  return out;
}

class PaginationTest : public ::testing::Test {
 protected:
  std::vector<std::string> sent_values(std::string_view path, std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& request : fake.requests("GET", path)) {
      values.push_back(request.query_value(key).value_or("<none>"));
    }
    return values;
  }

  FakeService fake;
  // Initialised from fake, so the order of these two members matters.
  HttpBackend backend = backend_for(fake, std::string("app-token"));
};

TEST_F(PaginationTest, CollectPagesStopsAtTheLimit) {
  EXPECT_TRUE(collect_posts(backend, kTimeline, {}, true, 0).value().empty());
  EXPECT_TRUE(fake.requests().empty()) << "a limit of 0 sends nothing";

  // With a limit of 250 the third page is still asked for at full size, and 50 of its 100 posts
  // are dropped. The fourth answer is there to be noticed if it were fetched.
  fake.on_get(kTimeline, {post_page(0, 100, "t1"), post_page(100, 100, "t2"),
                          post_page(200, 100, "t3"), post_page(300, 100)});
  auto posts = collect_posts(backend, kTimeline, {}, true, 250);
  ASSERT_TRUE(posts.has_value());
  EXPECT_EQ(ids_of(*posts), numbers(0, 250)) << "cut to the limit, in the service's order";
  EXPECT_EQ(sent_values(kTimeline, "max_results"), (std::vector<std::string>{"100", "100", "100"}))
      << "the third page filled the limit: its token is not followed";

  fake.clear_requests();
  fake.on_get(kTimeline, post_page(0, 5, "more"));
  // A limit below 100 becomes the page size. The page fills it exactly, so the token "more" is not
  // followed.
  EXPECT_EQ(collect_posts(backend, kTimeline, {}, true, 5).value().size(), 5u);
  EXPECT_EQ(sent_values(kTimeline, "max_results"), (std::vector<std::string>{"5"}));
}

TEST_F(PaginationTest, CollectPagesReadsAtMost51Pages) {
  // The same page and token come back without end, so the page bound alone stops the reading: 51
  // pages of 20 make 1020 posts, far below the limit of 5100. Repeated posts are not removed.
  fake.on_get(kTimeline, post_page(0, 20, "again"));
  auto posts = collect_posts(backend, kTimeline, {{"max_results", "20"}}, true, 5100);
  ASSERT_TRUE(posts.has_value());
  EXPECT_EQ(posts->size(), 51u * 20);
  EXPECT_EQ(sent_values(kTimeline, "max_results"), std::vector<std::string>(51, "20"))
      << "the caller's page size wins";
}

TEST_F(PaginationTest, FollowUpPagesKeepTheCallersOrderAndReplaceTheToken) {
  // The second page's token is the empty string and must still lead to a third request; the third
  // page has no token and ends the read at 9 posts, below the limit of 50.
  fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret)
      .on_get(kTimeline, {post_page(0, 3, "a"), post_page(3, 3, ""), post_page(6, 3)});
  auto posts = collect_posts(backend, kTimeline, {{"exclude", "replies"}, {"tweet.fields", "id"}},
                             false, 50);
  ASSERT_TRUE(posts.has_value()) << posts.error().display();
  EXPECT_EQ(ids_of(*posts), numbers(0, 9));

  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 3u);
  // The page size is added after the caller's own parameters and taken from the limit of 50.
  const Pairs first = {{"exclude", "replies"}, {"tweet.fields", "id"}, {"max_results", "50"}};
  EXPECT_EQ(requests[0].query, first);
  Pairs second = first;
  second.emplace_back("pagination_token", "a");
  EXPECT_EQ(requests[1].query, second);
  // Built from first, not second: the old token "a" must be gone, not followed by another one.
  Pairs third = first;
  third.emplace_back("pagination_token", "");  // an empty token is still a token
  EXPECT_EQ(requests[2].query, third);
  for (const auto& request : requests) {
    EXPECT_EQ(request.oauth_problem, "");
    // With false as the fourth argument the requests are signed with OAuth, although the backend
    // holds an app token as well.
    EXPECT_TRUE(request.header("Authorization").starts_with("OAuth "));
  }
}

TEST_F(PaginationTest, OddBodiesEndThePaging) {
  struct Case {
    Reply first;
    std::size_t posts;
  };
  // A bare array counts as a page of posts. A next_token that is a number, or a meta that is not
  // an object, counts as no token, and an object without posts or an empty body gives an empty
  // result, not an error.
  const Case cases[] = {
      {Reply::json(R"([{"id_str":"1","text":"old"},{"id_str":"2","text":"shape"}])"), 2},
      {Reply::json(R"({"data":[{"id":"1"}],"meta":{"next_token":7}})"), 1},
      {Reply::json(R"({"data":[{"id":"1"}],"meta":"t"})"), 1},
      {Reply::json("{}"), 0},
      {Reply::status_only(200), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first.body);
    fake.clear_requests();
    // The second page would add five posts and a request, so following a bad token would show in
    // both checks.
    fake.on_get(kTimeline, {c.first, post_page(10, 5, "never")});
    auto posts = collect_posts(backend, kTimeline, {}, true, 100);
    ASSERT_TRUE(posts.has_value());
    EXPECT_EQ(posts->size(), c.posts);
    EXPECT_EQ(fake.count("GET", kTimeline), 1u);
  }

  // A page without posts that carries a token goes on.
  fake.clear_requests();
  fake.on_get(kTimeline, {Reply::json(R"({"meta":{"next_token":"n"}})"), post_page(0, 2)});
  EXPECT_EQ(collect_posts(backend, kTimeline, {}, true, 100).value().size(), 2u);
}

TEST_F(PaginationTest, APageThatIsNotJsonFailsTheWholeRead) {
  // A captive portal's page in place of the second page: the first page's
  // records never reach the caller, and the page is not asked again.
  const Reply portal = Reply::text("<html>Sign in</html>", 200, "text/html; charset=utf-8");
  const Reply lists_page =
      Reply::json(R"({"data":[{"id":"7","name":"a"}],"meta":{"next_token":"p2"}})");
  // Takes any of the readers' results and keeps just the error, so that readers returning posts,
  // ids or lists fit one table.
  const auto failure = [](auto result) -> std::optional<ApiError> {
    if (result) return std::nullopt;
    return std::move(result).error();
  };
  struct Case {
    std::string path;
    Reply first;
    // A function rather than a result, because the read has to wait until the loop has queued its
    // answers.
    std::function<std::optional<ApiError>()> read;
  };
  const Case cases[] = {
      {kTimeline, post_page(1, 2, "p2"),
       [&] { return failure(collect_posts(backend, kTimeline, {}, true, 100)); }},
      {kTimeline, post_page(1, 2, "p2"),
       [&] { return failure(collect_posts(backend, kTimeline, {}, false, 100)); }},
      {"/2/users/42/followers", users_page({"1", "2"}, "p2"),
       [&] { return failure(follow_graph_ids(backend, "42", "followers")); }},
      {"/2/lists/5/members", users_page({"1", "2"}, "p2"),
       [&] { return failure(list_member_ids(backend, "5")); }},
      {"/2/users/42/owned_lists", lists_page,
       [&] { return failure(fetch_owned_lists(backend, "42")); }},
      {"/2/users/search", users_page({"1", "2"}, "p2"),
       [&] { return failure(search_users(backend, "cats")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fake.clear_requests();
    fake.on_get(c.path, {c.first, portal});
    const std::optional<ApiError> error = c.read();
    ASSERT_TRUE(error.has_value());
    // The message names the path without the host, and the content type as it was received.
    EXPECT_EQ(error->display(),
              "the answer of " + c.path + " is not JSON (content type text/html; charset=utf-8)");
    EXPECT_EQ(fake.count("GET", c.path), 2u);
  }

  // An empty second page still ends the read with the first page's records.
  fake.on_get(kTimeline, {post_page(1, 2, "p2"), Reply::status_only(200)});
  EXPECT_EQ(collect_posts(backend, kTimeline, {}, true, 100).value().size(), 2u);
  fake.on_get("/2/users/42/followers", {users_page({"1", "2"}, "p2"), Reply::status_only(204)});
  EXPECT_EQ(follow_graph_ids(backend, "42", "followers").value(),
            (std::vector<std::string>{"1", "2"}));
}

TEST_F(PaginationTest, SmallCountsAskForThePathsMinimum) {
  struct Case {
    Params params;
    std::uint64_t limit;
    std::uint64_t minimum;
    std::string sent;
  };
  // The page size is raised to the path's minimum and the result cut back: a limit of 3 sends 5
  // and returns 3. A size already at or above the minimum, such as 7, is left alone. In the last
  // case the 12-post page repeats, so 13 pages give 156 posts, cut to 150.
  const Case cases[] = {
      {{{"max_results", "3"}, {"tweet.fields", "id"}}, 3, kMinPageUserPosts, "5"},
      {{}, 2, kMinPageLikesAndSearch, "10"},
      {{{"max_results", "7"}}, 7, kMinPageUserPosts, "7"},
      {{{"max_results", "100"}}, 150, kMinPageLikesAndSearch, "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit) + ", sent " + c.sent);
    fake.clear_requests();
    fake.on_get(kTimeline, post_page(0, 12, "more"));
    auto posts =
        collect_posts_with_min_page(backend, kTimeline, c.params, true, c.limit, c.minimum);
    ASSERT_TRUE(posts.has_value());
    EXPECT_EQ(posts->size(), c.limit);
    EXPECT_EQ(sent_values(kTimeline, "max_results").front(), c.sent);
  }
  EXPECT_EQ(fake.requests().at(0).query.at(0).first, "max_results") << "kept in its place";

  fake.clear_requests();
  // A limit of 0 must not be raised to the minimum; it still sends nothing.
  EXPECT_TRUE(collect_posts_with_min_page(backend, kTimeline, {}, true, 0, kMinPageUserPosts)
                  .value()
                  .empty());
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(PaginationTest, FollowGraphReadsEitherSideAndFailsWhole) {
  // The second page has another shape: a top-level ids array mixing a number and a string. Its
  // token p3 is followed all the same, and the 404 on the third page then fails the whole call.
  fake.on_get(
          "/2/users/42/followers",
          {Reply::json(R"({"data":[{"id":"1"},{"id":"2"}],"meta":{"next_token":"p2"}})"),
           Reply::json(R"({"ids":[3,"4"],"meta":{"next_token":"p3"}})"), Reply::error(404, "gone")})
      .on_get("/2/users/42/following", Reply::json(R"({"data":[{"id":"9"}]})"));

  auto followers = follow_graph_ids(backend, "42", "followers");
  ASSERT_FALSE(followers.has_value()) << "ids of earlier pages never reach the caller";
  EXPECT_EQ(followers.error().display(), "404: gone");
  EXPECT_EQ(sent_values("/2/users/42/followers", "pagination_token"),
            (std::vector<std::string>{"<none>", "p2", "p3"}));
  EXPECT_EQ(fake.requests().at(0).query,
            (Pairs{{"max_results", "1000"}, {"user.fields", "id,username"}}));

  // The other side of the graph is chosen by the last argument, which becomes the end of the path.
  EXPECT_EQ(follow_graph_ids(backend, "42", "following").value(), (std::vector<std::string>{"9"}));
  EXPECT_EQ(fake.requests().back().header("Authorization"), "Bearer app-token");
}

TEST_F(PaginationTest, ListMembersAndOwnedListsAreBearerReadsOfEveryPage) {
  // The slashes in the id are sent as %2F, so "5/../1" stays one path segment and cannot turn into
  // another path.
  fake.on_get("/2/lists/5%2F..%2F1/members",
              {Reply::json(R"({"data":[{"id":"1"}],"meta":{"next_token":"m"}})"),
               Reply::json(R"({"data":[{"id":"2"}]})")})
      .on_get("/2/users/101/owned_lists",
              {Reply::json(R"({"data":[{"id":"5000","name":"first"}],"meta":{"next_token":"o"}})"),
               Reply::fixture("v2_lists.json")});

  EXPECT_EQ(list_member_ids(backend, "5/../1").value(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(sent_values("/2/lists/5%2F..%2F1/members", "max_results"),
            (std::vector<std::string>{"100", "100"}));

  auto lists = fetch_owned_lists(backend, "101");
  ASSERT_TRUE(lists.has_value());
  // The first id comes from the queued page, the other three from the fixture, in page order.
  EXPECT_EQ(ids_of(*lists), (std::vector<std::string>{"5000", "5001", "5002", "5003"}));
  EXPECT_EQ((*lists)[1]["slug"], "Harbour Friends");
  EXPECT_EQ((*lists)[1]["uri"], fake.url() + "/i/lists/5001") << "links point at the web base";
  const auto requests = fake.requests("GET", "/2/users/101/owned_lists");
  ASSERT_EQ(requests.size(), 2u);
  // The follow-up request repeats the full query and puts the token last, under pagination_token.
  EXPECT_EQ(requests[1].query, (Pairs{{"max_results", "100"},
                                      {"list.fields", testing::kListFieldList},
                                      {"expansions", "owner_id"},
                                      {"user.fields", testing::kUserFieldList},
                                      {"pagination_token", "o"}}));
  // Requests to a path with no queued answer would be listed here, such as one with the id encoded
  // differently.
  EXPECT_TRUE(fake.unmatched().empty());
}

TEST_F(PaginationTest, SearchUsersStopsOnARepeatedOrEmptyPage) {
  constexpr const char* kSearch = "/2/users/search";
  // The second page repeats the first one's ids, so neither its token n2 nor the third page is
  // used.
  fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret)
      .on_get(kSearch,
              {users_page({"1", "2"}, "n1"), users_page({"1", "2"}, "n2"), users_page({"3"})});
  auto users = search_users(backend, "big cats");
  ASSERT_TRUE(users.has_value()) << users.error().display();
  EXPECT_EQ(ids_of(*users), (std::vector<std::string>{"1", "2"}));
  auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u) << "the repeated page ends the search and is left out";
  EXPECT_EQ(requests[0].query.at(0), (std::pair<std::string, std::string>{"query", "big cats"}));
  EXPECT_EQ(requests[0].query.at(1).second, "100");
  EXPECT_EQ(requests[1].query.back(), (std::pair<std::string, std::string>{"next_token", "n1"}));
  for (const auto& request : requests) {
    EXPECT_EQ(request.oauth_problem, "");
    // This listing takes its token as next_token; the name the other readers send must not appear.
    EXPECT_FALSE(request.query_value("pagination_token").has_value());
  }

  // The same ids in another order are a new page; a page without users ends
  // the search even with a token.
  fake.clear_requests();
  fake.on_get(kSearch, {users_page({"1", "2"}, "n1"), users_page({"2", "1"}, "n2"),
                        users_page({}, "n3"), users_page({"4"})});
  // Pages are compared as ordered lists of ids, and users are not deduplicated across pages, so
  // "1" and "2" both appear twice. The page with user "4" is never reached.
  EXPECT_EQ(ids_of(search_users(backend, "q").value()),
            (std::vector<std::string>{"1", "2", "2", "1"}));
  requests = fake.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].query_value("next_token"), "n2");
  // The token n2 has replaced n1 in the query rather than joined it.
  EXPECT_EQ(std::count_if(requests[2].query.begin(), requests[2].query.end(),
                          [](const auto& pair) { return pair.first == "next_token"; }),
            1);

  fake.clear_requests();
  fake.on_get(kSearch, users_page({}, "n1"));
  // No match is an empty list, not an error, and the token n1 is not followed.
  EXPECT_TRUE(search_users(backend, "nobody").value().empty());
  EXPECT_EQ(fake.count("GET", kSearch), 1u);
}

}  // namespace
}  // namespace vell
