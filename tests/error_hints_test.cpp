// The hint after a failure, through the whole program: it follows the
// statuses the service answered with, on every command path, and never the
// digits of a text, whether typed or echoed back in the service's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_cases.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/sample_account.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::CommandCase;
using testing::FakeService;
using testing::Reply;
using testing::run_cases;
using testing::VellSession;

const std::string kRateHint =
    "Hint: X API rate limit reached. Wait for the limit window to reset and retry.\n";
const std::string kBothHint =
    "Hint: X API access appears limited by both permissions and rate limits. Confirm endpoint "
    "access for this account/app and retry after the rate-limit window resets.\n";

// The service's refusal of a typed user, as it words it: the name echoed.
const std::string kNoUser = "vell: Could not find user with username: [429:].\n";
const std::string kNoUserBoth = "vell: Could not find user with username: [403:429:].\n";
// Its refusal of a typed id, echoed the same way.
const std::string kBadId = "vell: The `id` query parameter value [429:] is not valid\n";
// A typed list that the owner's lists do not hold.
const std::string kNoList = "vell: Could not find list '429:'\n";
const std::string kBadIdBoth = "vell: The `id` query parameter value [403:429:] is not valid\n";

Reply user_echo(const std::string& name, int status) {
  return Reply::error(status, "Could not find user with username: [" + name + "].");
}

Reply id_echo(const std::string& id, int status) {
  return Reply::error(status, "The `id` query parameter value [" + id + "] is not valid");
}

// A failed run that prints nothing and ends with `err`.
CommandCase fails(std::vector<std::string> words, std::string err,
                  std::vector<testing::Answer> answers = {}) {
  return {.words = std::move(words),
          .answers = std::move(answers),
          .status = 1,
          .out = "",
          .err = std::move(err)};
}

class ErrorHints : public ::testing::Test {
 protected:
  void SetUp() override {
    // alice (101) is the active user and owns the lists of the fixture; the
    // typed "429:" and "403:429:" reach the service, which refuses them with
    // a status other than 429 (or answers 200 with errors only) and a message
    // that echoes them.
    fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
        .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
        .on_get("/2/users/101/owned_lists", Reply::fixture("lists_owned.json"))
        .on_get("/2/users/by/username/429%3A", user_echo("429:", 200))
        .on_get("/2/users/by/username/403%3A429%3A", user_echo("403:429:", 404))
        .on_get("/2/users/429%3A/tweets", id_echo("429:", 400))
        .on_get("/2/users/429%3A/liked_tweets", id_echo("429:", 400))
        .on_get("/2/lists/429%3A", id_echo("429:", 400))
        .on_get("/2/lists/429%3A/members", id_echo("429:", 400))
        .on_get("/2/lists/429%3A/tweets", id_echo("429:", 400))
        .on_post("/2/lists/429%3A/members", id_echo("429:", 400))
        .on_delete("/2/lists/429%3A/members/101", id_echo("429:", 404))
        .on_delete("/2/lists/429%3A/members/5", id_echo("429:", 404))
        .on_delete("/2/lists/429%3A", id_echo("429:", 404))
        .on_post("/2/dm_conversations/with/429%3A/messages", id_echo("429:", 400))
        .on_post("/2/dm_conversations/with/403%3A429%3A/messages", id_echo("403:429:", 403))
        .on_get("/2/trends/by/woeid/429%3A", id_echo("429:", 400))
        .on_get("/2/tweets/429%3A", id_echo("429:", 400))
        .on_delete("/2/tweets/429%3A", id_echo("429:", 404));
  }

  FakeService fake;
  VellSession vell{fake};
};

TEST_F(ErrorHints, DigitsInATextSelectNoHintOnAnyPath) {
  const std::vector<CommandCase> cases{
      // A typed user, list owner or user beside a list.
      fails({"block", "429:"}, kNoUser),
      fails({"delete", "block", "429:"}, kNoUser),
      fails({"delete", "mute", "429:"}, kNoUser),
      fails({"dm", "429:", "hi"}, kNoUser),
      fails({"does_contain", "429:/x", "alice"}, kNoUser),
      fails({"does_contain", "alice/pets", "429:"}, kNoUser),
      fails({"does_follow", "429:"}, kNoUser),
      fails({"does_follow", "alice", "429:"}, kNoUser),
      fails({"favorites", "429:"}, kNoUser),
      fails({"follow", "429:"}, kNoUser),
      fails({"followings", "429:"}, kNoUser),
      fails({"followings_following", "429:"}, kNoUser),
      fails({"followers", "429:"}, kNoUser),
      fails({"friends", "429:"}, kNoUser),
      fails({"groupies", "429:"}, kNoUser),
      fails({"intersection", "alice", "429:"}, kNoUser),
      fails({"leaders", "429:"}, kNoUser),
      fails({"lists", "429:"}, kNoUser),
      fails({"mute", "429:"}, kNoUser),
      fails({"retweets", "429:"}, kNoUser),
      fails({"timeline", "429:"}, kNoUser),
      fails({"unfollow", "429:"}, kNoUser),
      fails({"whois", "429:"}, kNoUser),
      fails({"whois", "403:429:"}, kNoUserBoth),
      fails({"search", "favorites", "429:", "q"}, kNoUser),
      fails({"search", "retweets", "429:", "q"}, kNoUser),
      fails({"search", "timeline", "429:", "q"}, kNoUser),
      fails({"search", "list", "429:/x", "q"}, kNoUser),
      fails({"stream", "list", "429:/x"}, kNoUser),
      fails({"list", "add", "pets", "429:"}, kNoUser),
      fails({"list", "members", "429:/x"}, kNoUser),
      fails({"list", "remove", "pets", "429:"}, kNoUser),
      fails({"list", "timeline", "429:/x"}, kNoUser),
      fails({"users", "429:"}, kNoUser, {{"GET", "/2/users/by", {user_echo("429:", 200)}}}),
      fails({"users", "403:429:"}, kNoUserBoth,
            {{"GET", "/2/users/by", {user_echo("403:429:", 404)}}}),
      // The owner's look-up answers without a user.
      fails({"list", "information", "429:/x"}, "vell: Could not find user '429:'\n",
            {{"GET", "/2/users/by/username/429%3A", {Reply::json("{}")}}}),
      // A typed list that is none of the owner's: not found, before any
      // request for the list, and an error about what was typed.
      fails({"does_contain", "429:", "alice"}, kNoList),
      fails({"list", "information", "429:"}, kNoList),
      fails({"list", "add", "429:", "alice"}, kNoList),
      fails({"list", "remove", "429:", "alice"}, kNoList),
      fails({"list", "timeline", "alice/429:"}, "vell: Could not find list 'alice/429:'\n"),
      fails({"search", "list", "429:", "q"}, kNoList),
      fails({"stream", "list", "alice/429:"}, "vell: Could not find list 'alice/429:'\n"),
      fails({"delete", "list", "429:"}, kNoList),
      // Every --id path that sends its value as typed.
      fails({"dm", "--id", "429:", "hi"}, kBadId),
      fails({"dm", "--id", "403:429:", "hi"}, kBadIdBoth),
      fails({"timeline", "--id", "429:"}, kBadId),
      fails({"favorites", "--id", "429:"}, kBadId),
      fails({"retweets", "--id", "429:"}, kBadId),
      fails({"search", "timeline", "--id", "429:", "q"}, kBadId),
      fails({"search", "favorites", "--id", "429:", "q"}, kBadId),
      fails({"search", "retweets", "--id", "429:", "q"}, kBadId),
      fails({"search", "list", "--id", "429:", "q"}, kBadId),
      fails({"does_contain", "--id", "429:", "5"}, kBadId),
      fails({"list", "add", "--id", "429:", "5"}, kBadId),
      fails({"list", "remove", "--id", "429:", "5"}, kBadId),
      fails({"list", "members", "--id", "429:"}, kBadId),
      fails({"list", "timeline", "--id", "429:"}, kBadId),
      fails({"stream", "list", "--id", "429:"}, kBadId),
      fails({"delete", "list", "--id", "429:"}, kBadId),
      // The typed words go into a form or a rule, and the service echoes them.
      fails({"report_spam", "429:"}, kBadId,
            {{"POST", "/1.1/users/report_spam.json", {id_echo("429:", 404)}}}),
      fails({"report_spam", "403:429:"}, kBadIdBoth,
            {{"POST", "/1.1/users/report_spam.json", {id_echo("403:429:", 403)}}}),
      fails({"stream", "users", "429:"}, kBadId,
            {{"POST", "/2/tweets/search/stream/rules", {id_echo("429:", 400)}}}),
      fails({"stream", "users", "403:429:"}, kBadIdBoth,
            {{"POST", "/2/tweets/search/stream/rules", {id_echo("403:429:", 400)}}}),
      fails({"trends", "429:"}, kBadId),
      // A typed post or message id, and typed words, echoed the same way.
      fails({"status", "429:"}, kBadId),
      fails({"reply", "429:", "hi"}, kBadId),
      fails({"reach", "429:"}, kBadId),
      fails({"delete", "status", "-f", "429:"}, kBadId),
      fails({"delete", "favorite", "-f", "429:"}, kBadId,
            {{"DELETE", "/2/users/101/likes/429%3A", {id_echo("429:", 404)}}}),
      fails({"delete", "dm", "-f", "429:"}, kBadId,
            {{"DELETE", "/2/dm_events/429%3A", {id_echo("429:", 404)}}}),
      fails({"favorite", "429:"}, kBadId, {{"POST", "/2/users/101/likes", {id_echo("429:", 400)}}}),
      fails({"retweet", "403:429:"}, kBadIdBoth,
            {{"POST", "/2/users/101/retweets", {id_echo("403:429:", 403)}}}),
      fails({"update", "429:"}, kBadId, {{"POST", "/2/tweets", {id_echo("429:", 403)}}}),
      fails({"list", "create", "429:"}, kBadId, {{"POST", "/2/lists", {id_echo("429:", 400)}}}),
      fails({"set", "bio", "403:429:"}, kBadIdBoth,
            {{"POST", "/1.1/account/update_profile.json", {id_echo("403:429:", 403)}}}),
      fails({"set", "language", "429:"}, kBadId,
            {{"POST", "/1.1/account/settings.json", {id_echo("429:", 400)}}}),
      fails({"search", "all", "429:"}, kBadId,
            {{"GET", "/2/tweets/search/recent", {id_echo("429:", 400)}}}),
      fails({"search", "users", "429:"}, kBadId,
            {{"GET", "/2/users/search", {id_echo("429:", 400)}}}),
      fails({"search", "mentions", "429:"}, kBadId,
            {{"GET", "/2/users/101/mentions", {id_echo("429:", 400)}}}),
      fails({"stream", "search", "429:"}, kBadId,
            {{"POST", "/2/tweets/search/stream/rules", {id_echo("429:", 400)}}}),
  };
  run_cases(fake, vell, cases);
}

TEST_F(ErrorHints, ARefusalForTheRateLimitKeepsItsHint) {
  const Reply slow = Reply::error(429, "Too Many Requests");
  const Reply forbidden = Reply::error(403, "Forbidden");
  const std::string too_many = "vell: Too Many Requests\n";
  const std::vector<CommandCase> cases{
      fails({"whois", "bob"}, too_many + kRateHint, {{"GET", "/2/users/by/username/bob", {slow}}}),
      // The digits typed take nothing from a status the service answered.
      fails({"list", "information", "429:/x"}, too_many + kRateHint,
            {{"GET", "/2/users/by/username/429%3A", {slow}}}),
      fails({"follow", "alice"}, too_many + kRateHint,
            {{"POST", "/2/users/101/following", {slow}}}),
      fails({"timeline", "--id", "7"}, too_many + kRateHint,
            {{"GET", "/2/users/7/tweets", {slow}}}),
      fails({"dm", "--id", "7", "hi"}, too_many + kRateHint,
            {{"POST", "/2/dm_conversations/with/7/messages", {slow}}}),
      fails({"report_spam", "bob"}, too_many + kRateHint,
            {{"POST", "/1.1/users/report_spam.json", {slow}}}),
      fails({"trends", "1"}, too_many + kRateHint, {{"GET", "/2/trends/by/woeid/1", {slow}}}),
      // The add went out more than once, so the clean-up reads the rules by
      // their tag, and finds none.
      fails({"stream", "users", "7"}, too_many + kRateHint,
            {{"POST", "/2/tweets/search/stream/rules", {slow}},
             {"GET", "/2/tweets/search/stream/rules", {Reply::json("{}")}}}),
      fails({"direct_messages_sent"}, too_many + kRateHint, {{"GET", "/2/dm_events", {slow}}}),
      fails({"stream", "all"}, too_many + kRateHint, {{"GET", "/2/tweets/sample/stream", {slow}}}),
      // The failure passed through several requests: the statuses of the
      // earlier refusals count with the last one's.
      fails({"whois", "bob"}, "vell: Forbidden\n" + kBothHint,
            {{"GET", "/2/users/by/username/bob", {slow, slow, forbidden}}}),
      fails({"whois", "bob"}, "vell: busy\n" + kRateHint,
            {{"GET", "/2/users/by/username/bob", {slow, Reply::error(503, "busy")}}}),
      fails({"direct_messages"}, too_many + kBothHint,
            {{"GET", "/2/dm_events", {forbidden}},
             {"GET", "/1.1/direct_messages/events/list.json", {slow}}}),
      // The stream is refused for its rate, then the clean-up of its rule
      // for permissions.
      fails({"stream", "search", "cats"},
            "Stream rules not deleted: Forbidden\n" + too_many + kBothHint,
            {{"POST",
              "/2/tweets/search/stream/rules",
              {Reply::json(R"({"data": [{"id": "9"}]})"), forbidden}},
             {"GET", "/2/tweets/search/stream", {slow}}}),
      // The add went out twice, so the clean-up reads the rules by their
      // tag (refused for its rate) before its delete is refused.
      fails({"stream", "search", "cats"},
            "Stream rules not deleted: Forbidden\nvell: busy\n" + kBothHint,
            {{"POST",
              "/2/tweets/search/stream/rules",
              {Reply::error(503, "busy"), Reply::json(R"({"data": [{"id": "9"}]})"), forbidden}},
             {"GET", "/2/tweets/search/stream", {Reply::error(500, "busy")}},
             {"GET", "/2/tweets/search/stream/rules", {slow}}}),
      // A stream that ended well, whose clean-up alone is refused for its
      // rate: the hint follows the line that tells of the rules left.
      {.words = {"stream", "search", "cats"},
       .answers = {{"POST",
                    "/2/tweets/search/stream/rules",
                    {Reply::json(R"({"data": [{"id": "9"}]})"), slow}},
                   {"GET", "/2/tweets/search/stream", {Reply::stream({})}}},
       .status = 1,
       .out = "",
       .err = "Stream rules not deleted: Too Many Requests\n" + kRateHint},
      fails({"whoami"}, too_many + kRateHint,
            {{"GET", "/2/users/me", {Reply::error(503, "busy")}},
             {"GET", "/1.1/account/verify_credentials.json", {slow}}}),
      // A refusal of permissions alone, or one beside another status, gets none.
      fails({"whois", "bob"}, "vell: Forbidden\n",
            {{"GET", "/2/users/by/username/bob", {forbidden}}}),
      fails({"direct_messages"}, "vell: Not Found\n",
            {{"GET", "/2/dm_events", {forbidden}},
             {"GET", "/1.1/direct_messages/events/list.json", {Reply::error(404, "Not Found")}}}),
  };
  run_cases(fake, vell, cases);

  // The authorization flow's token requests, on a client of its own, signed
  // with the app's keys given in the environment (the session's) and no
  // token secret yet.
  testing::EnvGuard env;
  env.set("QUIB_AUTHORIZE_API_KEY", "ck-alice");
  env.set("QUIB_AUTHORIZE_API_SECRET", testing::kConsumerSecret);
  fake.check_oauth(testing::kConsumerSecret, "");
  const std::vector<CommandCase> flow{
      {.words = {"authorize", "-d"},
       .answers = {{"POST", "/oauth/request_token", {slow}}},
       .status = 1,
       .err = "vell: HTTP status error code: 429 Too Many Requests\n" + kRateHint},
      {.words = {"authorize", "-d"},
       .answers = {{"POST", "/oauth/request_token", {forbidden}}},
       .status = 1,
       .err = "vell: HTTP status error code: 403 Forbidden\n"},
  };
  run_cases(fake, vell, flow);
}

}  // namespace
}  // namespace vell
