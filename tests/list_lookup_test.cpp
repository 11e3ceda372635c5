#include "api/list_lookup.h"

#include <gtest/gtest.h>

#include "support/lookup_text.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using testing::backend_for;
using testing::FakeService;
using testing::Reply;

class ListLookupTest : public ::testing::Test {
 protected:
  ListLookupTest() {
    fake.on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/bob",
                Reply::json(R"({"data":{"id":"202","username":"bob"}})"))
        .on_get("/2/users/101/owned_lists", Reply::fixture("v2_lists.json"))
        .on_get("/2/users/202/owned_lists", Reply::json(R"({"data":[
                  {"id":"1","name":"My List"},
                  {"id":"2","name":"my-list"},
                  {"id":"3","name":"???"},
                  {"id":"4"},
                  {"name":"no id"}]})"));
  }

  std::string resolve(std::string_view argument, std::string_view owner = "alice") {
    auto id = resolve_list_id(backend, argument, false, owner);
    if (!id) return "error: " + testing::lookup_text(id.error());
    return *id;
  }

  FakeService fake;
  HttpBackend backend = backend_for(fake, std::string("app-token"));
};

TEST_F(ListLookupTest, OwnerAndListForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"harbour friends", "5001"},  // the name, ignoring case
      {"harbour-friends", "5001"},  // the slug form of the name
      {"@alice/QUIET", "5002"},     // an owner given with '@'
      {"@@bob/my-list", "2"},       // exact beats an earlier slug match
      {"bob/MY LIST", "1"},         // exact, ignoring case
      {"bob/My  List!", "1"},       // slug of the typed part
      // Matched, but the record has no id: the name never stands in.
      {"bob/no id", "error: not found: list 'bob/no id'"},
      {"bob/no-such-list", "error: not found: list 'bob/no-such-list'"},
      {"bob/!!!", "error: not found: list 'bob/!!!'"},  // an empty slug matches nothing
      {"bob/", "error: not found: list 'bob/'"},        // nor does an empty list part
      {"bob/a/b", "error: not found: list 'bob/a/b'"},
      {"bob/2024", "2024"},  // digits that name no list may be its id
  };
  for (const auto& [argument, id] : cases) EXPECT_EQ(resolve(argument), id) << argument;
  EXPECT_TRUE(fake.unmatched().empty());
  EXPECT_EQ(fake.count("GET", "/2/users/by/username/bob"), 9u) << "the owner by name each time";
  EXPECT_EQ(fake.requests().back().header("Authorization"), "Bearer app-token");
}

TEST_F(ListLookupTest, DefaultOwnerUnknownOwnerFailuresAndIds) {
  EXPECT_EQ(resolve("my-list", "@bob"), "2") << "no '/': the default owner's lists";

  // An owner the service does not know is its error; the name is never
  // taken for an id.
  fake.on_get("/2/users/by/username/ghost", Reply::json(R"({"errors":[{"detail":"none"}]})"))
      .on_get("/2/users/ghost/owned_lists", Reply::json(R"({"data":[{"id":"8","name":"L"}]})"));
  EXPECT_EQ(resolve("@ghost/l"), "error: none");
  EXPECT_EQ(fake.count("GET", "/2/users/ghost/owned_lists"), 0u);
  // An owner whose record holds no id is not found, nor are its lists read.
  fake.on_get("/2/users/by/username/anon", Reply::json(R"({"data":{"username":"anon"}})"))
      .on_get("/2/users/anon/owned_lists", Reply::json(R"({"data":[{"id":"9","name":"L"}]})"));
  EXPECT_EQ(resolve("@anon/l"), "error: not found: user 'anon'");
  EXPECT_EQ(resolve("l", "anon"), "error: not found: user 'anon'");
  EXPECT_EQ(fake.count("GET", "/2/users/anon/owned_lists"), 0u);

  fake.on_get("/2/users/by/username/carol", Reply::json(R"({"data":{"id":"3"}})"))
      .on_get("/2/users/3/owned_lists", Reply::error(429, "Too Many Requests"));
  EXPECT_EQ(resolve("carol/l"), "error: 429: Too Many Requests");
  EXPECT_EQ(fake.count("GET", "/2/users/3/owned_lists"), 3u);
  fake.on_get("/2/users/by/username/dave", Reply::error(403, "Forbidden"));
  EXPECT_EQ(resolve("dave/l"), "error: 403: Forbidden");

  fake.clear_requests();
  EXPECT_EQ(resolve_list_id(backend, "@bob/my-list", true, "alice").value(), "@bob/my-list");
  EXPECT_TRUE(fake.requests().empty()) << "an id is used as typed, without a request";
}

}  // namespace
}  // namespace vell
