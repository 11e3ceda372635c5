// The program started with some of its standard descriptors closed, as by
// `vell stream all --csv >&-`: the files and sockets it opens must not take
// their places.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "settings/rc_file.h"
#include "support/answers.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using namespace std::chrono_literals;
using testing::FakeService;
using testing::ProcessResult;
using testing::ProcessRun;
using testing::Reply;
using testing::stream_post_line;
using testing::user_answer;
using testing::VellSession;

constexpr const char* kSample = "/2/tweets/sample/stream";
constexpr const char* kRules = "/2/tweets/search/stream/rules";

TEST(ClosedDescriptors, AStreamRunsToItsLimitOrEndsAtItsFirstWrite) {
  // Three posts, then a stream that stays silent: only a run that counts all
  // three ends before its time-out (a silent stream may wait 30 s). Without
  // standard output, the stream ends at its first write, before it connects;
  // without standard error too, it ends as quietly.
  struct Row {
    std::vector<int> closed;
    int status;
    std::string out;
    std::string err;
    std::size_t stream_requests;
  };
  const Row rows[] = {
      {{0, 2},
       0,
       "ID,Posted at,Screen name,Text\n1,,amy,post 1\n2,,amy,post 2\n3,,amy,post 3\n",
       "",
       1},
      {{1}, 1, "", "vell: I/O error: Bad file descriptor (os error 9)\n", 0},
      {{0, 1, 2}, 1, "", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.closed));
    FakeService fake;
    VellSession vell{fake};
    fake.on_get(kSample,
                Reply::stream({stream_post_line(1), stream_post_line(2), stream_post_line(3)})
                    .with_chunk_delay(50ms)
                    .then_silence(60s));
    ProcessRun run;
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", vell.settings_path(), "stream", "all", "--csv"};
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()},
               {"VELL_STREAM_MAX_EVENTS", "3"},
               {"QUIB_STREAM_MAX_EVENTS", std::nullopt}};
    run.closed_descriptors = row.closed;
    run.timeout_seconds = 20;
    const ProcessResult result = run_process(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, row.status);
    EXPECT_EQ(fake.count("GET", kSample), row.stream_requests);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
  }
}

// Started as `vell ... >&-`: whatever the command prints is lost, and so the
// run fails at its first write, as with standard output opened for reading
// only. A change is made before its confirmation fails to show.
TEST(ClosedDescriptors, AClosedStandardOutputIsTheRunsError) {
  FakeService fake;
  VellSession vell{fake};
  const Json rule = {{"id", "1"}, {"value", "x"}, {"tag", "t"}};
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/alice", Reply::fixture("v2_user.json"))
      .on_get("/2/users/by/username/cats", user_answer("12", "cats"))
      .on_get("/2/users/101/timelines/reverse_chronological", Reply::fixture("v2_timeline.json"))
      .on_get("/2/users/101/owned_lists", Reply::fixture("lists_owned.json"))
      .on_get("/2/lists/7001", Reply::fixture("lists_information.json"))
      .on_get("/2/tweets/search/recent", testing::post_page(1, 3))
      .on_get("/2/trends/by/woeid/1", Reply::fixture("trends.json"))
      .on_post("/2/users/101/following", Reply::json(R"({"data": {"following": true}})"))
      .on_post("/2/tweets", Reply::json(R"({"data": {"id": "555", "text": "hello"}})"))
      .on_get("/2/tweets/43", Reply::fixture("v2_post.json"))
      .on_delete("/2/users/101/muting/12", Reply::json(R"({"data": {"muting": false}})"))
      .on_post("/2/users/101/likes", Reply::json(R"({"data": {"liked": true}})"))
      .on_post("/2/lists", Reply::json(R"({"data": {"id": "7100", "name": "x"}})"))
      .on_post("/2/dm_conversations/with/101/messages", Reply::json("{}", 201))
      .on_post("/1.1/account/update_profile.json",
               Reply::json(R"({"id_str": "101", "screen_name": "alice"})"))
      .on_get(kRules, Reply::json(R"({"meta":{"result_count":0}})"))
      .on_post(kRules, {Reply::json_value({{"data", Json::array({rule})}}),
                        Reply::json(R"({"meta":{"summary":{"deleted":1}}})")})
      .on_get("/2/tweets/search/stream", Reply::stream({stream_post_line(1)}))
      .on_get(kSample, Reply::stream({stream_post_line(1)}));
  // The settings of `set active`: two accounts, alice active.
  const testing::TempDir dir;
  const std::string accounts = dir.file("accounts.yml");
  testing::write_text_file(accounts, testing::read_fixture("accounts_rc.yaml"), 0600);
  struct Row {
    std::vector<std::string> words;
    std::string settings;  // the session's when empty
  };
  const Row rows[] = {
      {{"--help"}, ""},
      {{"list"}, ""},  // a group's help
      {{"ruler"}, ""},
      {{"version"}, ""},
      {{"accounts"}, ""},
      {{"set", "active", "zed"}, accounts},
      {{"timeline"}, ""},
      {{"status", "43"}, ""},
      {{"whois", "alice"}, ""},
      {{"whoami"}, ""},
      {{"follow", "cats"}, ""},
      {{"update", "hello"}, ""},
      {{"favorite", "43"}, ""},
      {{"dm", "alice", "hi"}, ""},
      {{"trends"}, ""},
      {{"lists"}, ""},
      {{"list", "information", "Cats & Pets"}, ""},
      {{"list", "create", "x"}, ""},
      {{"search", "all", "hello"}, ""},
      {{"set", "bio", "hi"}, ""},
      {{"delete", "mute", "cats", "--force"}, ""},
      {{"stream", "all"}, ""},
      {{"stream", "search", "cats"}, ""},
  };
  const auto shared = fake.routes();
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.words));
    fake.restore_routes(shared);
    ProcessRun run;
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", row.settings.empty() ? vell.settings_path() : row.settings};
    run.argv.insert(run.argv.end(), row.words.begin(), row.words.end());
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()}};
    run.closed_descriptors = {STDOUT_FILENO};
    const ProcessResult result = run_process(run);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, "vell: I/O error: Bad file descriptor (os error 9)\n");
  }
  auto switched = load_rc(accounts);
  ASSERT_TRUE(switched.has_value());
  EXPECT_EQ(switched->configuration.default_profile, (ProfileKey{"zed", "z1"}));
}

}  // namespace
}  // namespace vell
