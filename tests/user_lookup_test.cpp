/*
 * Runs the user lookups against a scripted fake service and checks both what they return and which
 * requests reached it. Each test registers replies by path on the fixture's fake, calls a lookup
 * through the backend bound to that fake, then reads the recorded requests back. The early tests
 * resolve names and single records, the later ones send ids in batches and ask for the current
 * user with its fallback. Replies and recorded requests both live in the fake, so a test clears
 * the requests before it counts those of a second scenario.
 */
#include "api/user_lookup.h"

#include <gtest/gtest.h>

#include "api/bearer_requests.h"
#include "api/current_user.h"
#include "records/record_ids.h"
#include "support/lookup_text.h"
#include "support/standard_fields.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using testing::backend_for;
using testing::FakeService;
using testing::kUserLookupFields;
using testing::lookup_text;
using testing::Pairs;
using testing::Reply;

class UserLookupTest : public ::testing::Test {
 protected:
  UserLookupTest() { fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret); }

  FakeService fake;
  // Built from `fake`, so it has to be declared after it: members are initialised in declaration
  // order and destroyed in reverse.
  HttpBackend backend = backend_for(fake, std::string("app-token"));
};

TEST_F(UserLookupTest, ResolveUserIdByNameOrAsTyped) {
  // The third path is the encoded form of the name "a/../1.1?x": each '/' becomes %2F and '?'
  // becomes %3F, while the dots stay.
  fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/ghost",
              Reply::json(R"({"errors":[{"title":"Not Found Error"}]})"))
      .on_get("/2/users/by/username/a%2F..%2F1.1%3Fx", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/gone", Reply::error(404, "User has been suspended"));

  // With the last argument true even the '@' is kept; with false the leading '@'s are stripped
  // before the name goes into the path.
  EXPECT_EQ(resolve_user_id(backend, get_bearer, "@123", true).value(), "@123");
  EXPECT_TRUE(fake.requests().empty()) << "an id is used as typed, without a request";

  EXPECT_EQ(resolve_user_id(backend, get_bearer, "@@alice", false).value(), "101");
  const auto request = fake.requests().at(0);
  EXPECT_EQ(request.query, kUserLookupFields);
  EXPECT_EQ(request.header("Authorization"), "Bearer app-token");

  // An answer with errors and no user is the service's error: a name is
  // never sent on as an id.
  auto ghost = resolve_user_id(backend, get_bearer, "@ghost", false);
  // ASSERT rather than EXPECT, so that the test ends here instead of reading error() from a result
  // that holds a value.
  ASSERT_FALSE(ghost.has_value());
  EXPECT_EQ(lookup_text(ghost.error()), "Not Found Error");
  EXPECT_FALSE(fetch_user(backend, get_bearer, "@ghost", false).has_value());

  // A name cannot leave its path segment.
  EXPECT_EQ(resolve_user_id(backend, get_bearer, "a/../1.1?x", false).value(), "101");

  // An error status puts its number before the message, whereas the errors inside the answer for
  // ghost gave the bare title.
  auto failed = resolve_user_id(backend, get_bearer, "gone", false);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(lookup_text(failed.error()), "404: User has been suspended");
  // A name encoded in another way would ask for a path that has no reply and be listed here.
  EXPECT_TRUE(fake.unmatched().empty());
}

// No user, or a user without a usable id, is NotFound of the user as given:
// the name never stands in for the id.
TEST_F(UserLookupTest, AUserWithoutAnIdIsNotFound) {
  // Three shapes lack a usable id: no user at all, a user without the id field, and a user whose
  // id is empty. The fourth name gets errors instead, which take precedence over NotFound.
  fake.on_get("/2/users/by/username/nobody", Reply::json(R"({"meta": {}})"))
      .on_get("/2/users/by/username/anon", Reply::json(R"({"data": {"username": "anon"}})"))
      .on_get("/2/users/by/username/blank", Reply::json(R"({"data": {"id": "", "username": "b"}})"))
      .on_get("/2/users/by/username/gone",
              Reply::json(R"({"errors": [{"detail": "User has been suspended: [gone]."},
                                         {"title": "Forbidden"}]})"));
  // The message keeps each '@' the caller typed, though the request for "@@anon" goes to the path
  // of "anon". For "@gone" the detail of the first error and the title of the second are joined
  // with a comma.
  const std::pair<const char*, const char*> cases[] = {
      {"@nobody", "not found: user '@nobody'"},
      {"@@anon", "not found: user '@@anon'"},
      {"blank", "not found: user 'blank'"},
      {"@gone", "User has been suspended: [gone]., Forbidden"},
  };
  for (const auto& [user, error] : cases) {
    auto id = resolve_user_id(backend, get_bearer, user, false);
    // `*id` is evaluated only when the assertion fails, which is just when there is a value to
    // show.
    ASSERT_FALSE(id.has_value()) << user << " gave " << *id;
    EXPECT_EQ(lookup_text(id.error()), error) << user;
  }
  auto nobody = fetch_user(backend, get_bearer, "@nobody", false);
  ASSERT_FALSE(nobody.has_value());
  EXPECT_EQ(lookup_text(nobody.error()), "not found: user '@nobody'");
  EXPECT_EQ(fetch_user(backend, get_bearer, "anon", false).value()["screen_name"], "anon")
      << "a record without an id is still the user's record";
  EXPECT_TRUE(fake.unmatched().empty());
}

TEST_F(UserLookupTest, FetchUserByIdUsesTheGivenGet) {
  // The replies are given out in order: the first attempt gets the 503, the retry gets the user.
  fake.on_get("/2/users/101", {Reply::error(503, "busy"), Reply::fixture("v2_user.json")});
  const GetFn signed_get = [](HttpBackend& b, std::string_view path, Params params) {
    return b.get(path, std::move(params));
  };
  auto user = fetch_user(backend, signed_get, "101", true);
  ASSERT_TRUE(user.has_value()) << lookup_text(user.error());
  EXPECT_EQ((*user)["screen_name"], "alice");
  EXPECT_EQ((*user)["status"]["id_str"], "1800000000000000001") << "the pinned post";
  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u) << "retried";
  // The retry is the request examined, since it needs a valid signature of its own.
  EXPECT_EQ(requests[1].oauth_problem, "");
  EXPECT_TRUE(requests[1].header("Authorization").starts_with("OAuth "));
}

TEST_F(UserLookupTest, UsersByIdsSendsBatchesOf100) {
  std::vector<std::string> ids;
  for (int i = 1; i <= 250; ++i) ids.push_back(std::to_string(i));
  // One reply per batch. The second finds nobody and the third answers 250 before 201, so the
  // result follows the order of the answers and leaves out ids without a user.
  fake.on_get("/2/users", {Reply::json(R"({"data":[{"id":"1","username":"a"}]})"),
                           Reply::json(R"({"data":[]})"),
                           Reply::json(R"({"data":[{"id":"250","username":"z"},{"id":"201"}]})")});
  auto users = users_by_ids(backend, ids);
  ASSERT_TRUE(users.has_value());
  EXPECT_EQ(record_ids(*users), (std::vector<std::string>{"1", "250", "201"}));

  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 3u);
  // Joins the half-open range [from, to) with commas: joined(200, 250) gives "201,202,...,250",
  // because ids[0] is "1".
  const auto joined = [&](std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (i > from ? "," : "") + ids[i];
    return text;
  };
  const std::pair<std::size_t, std::size_t> batches[] = {{0, 100}, {100, 200}, {200, 250}};
  for (std::size_t i = 0; i < 3; ++i) {
    Pairs expected = {{"ids", joined(batches[i].first, batches[i].second)}};
    for (const auto& pair : kUserLookupFields) expected.push_back(pair);
    EXPECT_EQ(requests[i].query, expected) << "batch " << i;
  }

  fake.clear_requests();
  EXPECT_TRUE(users_by_ids(backend, {}).value().empty());
  EXPECT_TRUE(fake.requests().empty());

  // When the second batch fails the whole call fails: the user from the first batch is not
  // returned and the third batch is never sent, hence two requests.
  fake.on_get("/2/users", {Reply::json(R"({"data":[{"id":"1"}]})"), Reply::error(400, "bad ids")});
  auto failed = users_by_ids(backend, ids);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().display(), "400: bad ids");
  EXPECT_EQ(fake.count("GET", "/2/users"), 2u);
}

TEST_F(UserLookupTest, CurrentUserFallsBackOnlyAfterA503) {
  constexpr const char* kMe = "/2/users/me";
  constexpr const char* kVerify = "/1.1/account/verify_credentials.json";
  fake.on_get(kMe, Reply::error(503, "Service Unavailable"))
      .on_get(kVerify, Reply::fixture("v1_user.json"));
  auto user = fetch_current_user(backend);
  ASSERT_TRUE(user.has_value()) << lookup_text(user.error());
  EXPECT_EQ((*user)["screen_name"], "alice");
  // The 503 is tried three times before the fallback is asked once.
  EXPECT_EQ(fake.count("GET", kMe), 3u);
  ASSERT_EQ(fake.count("GET", kVerify), 1u);
  EXPECT_EQ(fake.requests("GET", kMe).at(0).query, kUserLookupFields);
  const auto fallback = fake.requests("GET", kVerify).at(0);
  EXPECT_EQ(fallback.raw_query, "");
  EXPECT_EQ(fallback.oauth_problem, "");

  // The fallback's own failure is the result, without a retry.
  fake.clear_requests();
  // clear_requests() keeps the registered replies, so kMe still answers 503 and leads to the
  // fallback again.
  fake.on_get(kVerify, Reply::error(503, "still down"));
  auto failed = current_user_id(backend);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().display(), "503: still down");
  EXPECT_EQ(fake.count("GET", kVerify), 1u);

  // "503" elsewhere in the message is no 503 answer.
  const std::pair<Reply, std::size_t> others[] = {
      {Reply::error(500, "upstream said 503"), 3},
      {Reply::error(400, "code 503: bad"), 1},
  };
  for (const auto& [reply, attempts] : others) {
    SCOPED_TRACE(std::to_string(reply.status) + " " + reply.body);
    fake.clear_requests();
    // Registering a path again replaces its reply. The 500 is retried up to three attempts and the
    // 400 is not, yet neither reaches the fallback.
    fake.on_get(kMe, reply);
    auto result = fetch_current_user(backend);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(fake.count("GET", kMe), attempts);
    EXPECT_EQ(fake.count("GET", kVerify), 0u) << result.error().display();
  }

  fake.on_get(kMe, Reply::json(R"({"data":{"id":"101","username":"alice"}})"));
  EXPECT_EQ(current_user_id(backend).value(), "101");
  // Unlike the lookup by name, errors without a user count as success here: the record is null and
  // the id is empty, so a caller has to check for both.
  fake.on_get(kMe, Reply::json(R"({"errors":[{"message":"nope"}]})"));
  EXPECT_EQ(fetch_current_user(backend).value(), Json(nullptr));
  EXPECT_EQ(current_user_id(backend).value(), "");
}

}  // namespace
}  // namespace vell
