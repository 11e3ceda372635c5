// Answers nested deeper than the JSON reader's limit of 512 levels, through
// the commands: every reader of answers says so in its error, where it would
// otherwise call a well-formed answer no JSON.
#include <gtest/gtest.h>

#include "support/answers.h"
#include "support/command_cases.h"
#include "support/fake_service.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using testing::CommandCase;
using testing::FakeService;
using testing::Reply;
using testing::run_cases;
using testing::SessionSetup;
using testing::stream_post_line;
using testing::VellSession;

using Lines = std::vector<std::string>;

constexpr const char* kHome = "/2/users/101/timelines/reverse_chronological";

// 513 arrays, one inside the other.
const std::string kTooDeep = std::string(513, '[') + std::string(513, ']');
// A v2 page whose one post holds, in a member the rebuild passes over,
// arrays that take the answer to 513 levels.
const std::string kTooDeepPage = R"({"data":[{"id":"1","text":"hi","x":)" + std::string(510, '[') +
                                 std::string(510, ']') + "}]}";

TEST(DeepAnswers, EachReaderNamesTheLimit) {
  FakeService fake;
  VellSession vell{fake};
  const CommandCase cases[] = {
      // The generic answer; with no status head it is not tried again.
      {.words = {"status", "43"},
       .answers = {{"GET", "/2/tweets/43", {Reply::json(kTooDeep)}}},
       .status = 1,
       .out = "",
       .err = "vell: the answer of /2/tweets/43 is nested deeper than the limit of 512 levels\n",
       .requests = Lines{"GET /2/tweets/43 bearer"}},
      // A page read straight into posts.
      {.words = {"timeline"},
       .answers = {{"GET", "/2/users/me", {Reply::fixture("v2_user.json")}},
                   {"GET", kHome, {Reply::json(kTooDeepPage)}}},
       .status = 1,
       .out = "",
       .err = std::string("vell: the answer of ") + kHome +
              " is nested deeper than the limit of 512 levels\n",
       .requests = Lines{"GET /2/users/me oauth", std::string("GET ") + kHome + " oauth"}},
      // A stream line: the posts before it are printed, the stream ends with
      // the error, and the post after it is not read.
      {.words = {"stream", "all", "--csv"},
       .answers = {{"GET",
                    "/2/tweets/sample/stream",
                    {Reply::stream({stream_post_line(1), kTooDeep + "\n", stream_post_line(2)})}}},
       .status = 1,
       .out = "ID,Posted at,Screen name,Text\n1,,amy,post 1\n",
       .err = "vell: stream line nested deeper than the limit of 512 levels\n"},
  };
  run_cases(fake, vell, cases);
}

TEST(DeepAnswers, TheBearerTokenAnswerNamesTheLimit) {
  FakeService fake;
  SessionSetup setup;
  setup.env_bearer = std::nullopt;  // no token given: the run asks for one
  VellSession vell{fake, setup};
  const CommandCase refused = {
      .words = {"status", "43"},
      .answers = {{"POST", "/oauth2/token", {Reply::json(kTooDeep)}}},
      .status = 1,
      .out = "",
      .err =
          "vell: JSON parse error: the answer of /oauth2/token is nested deeper than the "
          "limit of 512 levels\n",
      .requests = Lines{"POST /oauth2/token none"}};
  run_cases(fake, vell, std::vector<CommandCase>{refused});
}

}  // namespace
}  // namespace vell
