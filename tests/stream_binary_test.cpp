// A filtered stream run as a process of its own (the test build whose bases
// are the loopback fake): an interrupt, a SIGTERM, a SIGHUP (also while a
// write waits for a reader that stopped reading), a reader that goes away
// and an output that cannot be written all end the stream with its rules
// deleted, and an add whose outcome is unknown has its rules found by
// their tags.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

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
using testing::RecordedRequest;
using testing::Reply;
using testing::stream_post_line;
using testing::VellSession;
using Clock = std::chrono::steady_clock;

constexpr const char* kRules = "/2/tweets/search/stream/rules";
constexpr const char* kFilter = "/2/tweets/search/stream";
const Json kDeleteBody = {{"delete", {{"ids", {"1", "2"}}}}};

// The app's rules as the service lists them: rule 7 carries the tag that
// this run's add sent, rule 8 one of an earlier run.
Reply listing_with_this_runs_rule(const FakeService& fake) {
  return Reply::from_request([&fake](const RecordedRequest&) {
    const Json add = fake.requests("POST", kRules).front().json();
    const std::string tag = add["add"][0]["tag"];
    return Reply::json_value(
        {{"data",
          {{{"id", "8"}, {"value", "dogs"}, {"tag", "vell-core-1719792000000-0"}},
           {{"id", "7"}, {"value", "cats"}, {"tag", tag}}}},
         {"meta", {{"result_count", 2}}}});
  });
}

class StreamProcess : public ::testing::Test {
 protected:
  // Rules 1 and 2 added, the delete answered after `delete_wait`; the stream
  // sends `events` posts `gap` apart and then stays open, silent.
  void serve(int events, std::chrono::milliseconds gap, std::chrono::milliseconds delete_wait) {
    std::vector<std::string> chunks;
    for (int i = 1; i <= events; ++i) chunks.push_back(stream_post_line(i));
    fake.on_post(kRules, {Reply::json(R"({"data":[{"id":"1"},{"id":"2"}]})"),
                          Reply::json(R"({"meta":{}})").after(delete_wait)})
        .on_get(kFilter, Reply::stream(chunks).with_chunk_delay(gap).then_silence(60s));
  }

  // `vell stream search cats` against the fake. The time-out lies below the
  // 30 s that a silent stream may wait, so a stop that goes unnoticed fails.
  ProcessRun search_run() {
    ProcessRun run;
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", vell.settings_path(), "stream", "search", "cats"};
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()},
               {"VELL_STREAM_MAX_EVENTS", std::nullopt},
               {"QUIB_STREAM_MAX_EVENTS", std::nullopt}};
    run.timeout_seconds = 20;
    return run;
  }

  void expect_rules_deleted() {
    const auto rules = fake.requests("POST", kRules);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1].json(), kDeleteBody);
  }

  FakeService fake;
  VellSession vell{fake};  // the settings file and the bearer token
};

TEST_F(StreamProcess, AnInterruptDeletesTheRulesThenEndsTheRunByItsSignal) {
  struct Case {
    int signal_number;
    Reply delete_answer;
    std::string err;
  };
  const Case cases[] = {
      {SIGINT, Reply::json(R"({"meta":{}})"), ""},
      {SIGTERM, Reply::json(R"({"meta":{}})"), ""},
      // A closed terminal.
      {SIGHUP, Reply::json(R"({"meta":{}})"), ""},
      // A delete that fails is told, and the run still ends by the signal.
      {SIGINT, Reply::error(400, "Invalid rule id"), "Stream rules not deleted: Invalid rule id\n"},
      // After the signal nothing is retried: the delete gets one attempt.
      {SIGINT, Reply::error(503, "busy"), "Stream rules not deleted: busy\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal_number)) + ", delete answered " +
                 std::to_string(c.delete_answer.status));
    fake.clear_requests();
    serve(1, 0ms, 0ms);
    fake.on_post(kRules, {Reply::json(R"({"data":[{"id":"1"},{"id":"2"}]})"), c.delete_answer});
    ProcessRun run = search_run();
    bool sent = false;
    run.on_output = [&](int pid, const std::string& out) {
      if (!sent && out.find("post 1") != std::string::npos)
        sent = ::kill(pid, c.signal_number) == 0;
      return true;
    };
    const ProcessResult result = run_process(run);
    EXPECT_FALSE(result.timed_out);
    // Ended by the signal: the shell shows 130 (143 for SIGTERM, 129 for SIGHUP).
    EXPECT_EQ(result.signal, c.signal_number) << result.err;
    EXPECT_EQ(result.out, "   @amy\n   post 1\n\n");
    EXPECT_EQ(result.err, c.err);
    expect_rules_deleted();
  }
}

TEST_F(StreamProcess, AnInterruptStopsAWriteToAReaderThatStoppedReading) {
  // `vell stream search cats | sleep 25`: the pipe fills and the write
  // waits; a signal gives the write up, the rules go, and the run ends by
  // the signal. The reader takes one read and no more; the stream sends one
  // event again and again. Either that event is so large that the write of
  // the first one waits (it is more than the read and a pipe together hold),
  // or the pipe fills with small ones as the run goes on.
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/following", Reply::json(R"({"data":[{"id":"201"}],"meta":{}})"))
      .on_get("/2/lists/55/members", Reply::json(R"({"data":[{"id":"301"}],"meta":{}})"));
  const std::string small_post = stream_post_line(1);
  const std::string large_post =
      Json{{"data", {{"id", "1"}, {"text", std::string(300'000, 'x')}, {"author_id", "42"}}}}
          .dump() +
      "\n";
  // Runs of 17 bytes, and of 300,000.
  const std::string small_run = "{\"data\":{\"text\":\"\xE3\x81\xAE\"}}\n";
  std::string kana;
  for (int i = 0; i < 100'000; ++i) kana += "\xE3\x81\xAE";
  const std::string large_run = Json{{"data", {{"text", kana}}}}.dump() + "\n";

  struct Case {
    std::vector<std::string> words;
    int signal_number;
    bool nonblocking;
    const std::string& event;
    // The delete answers 503 "busy" (it gets one attempt after the signal).
    bool delete_fails = false;
  };
  const Case cases[] = {
      {{"search", "cats"}, SIGTERM, false, small_post},
      {{"search", "cats", "--csv"}, SIGINT, true, large_post, true},
      {{"users", "12"}, SIGINT, true, small_post},
      {{"timeline"}, SIGHUP, false, large_post},
      {{"list", "55", "--id"}, SIGTERM, true, small_post},
      {{"matrix"}, SIGINT, false, large_run},
      {{"matrix"}, SIGHUP, true, small_run, true},
  };
  for (const bool top_level : {false, true}) {
    for (const Case& c : cases) {
      if (top_level && c.words.front() != "matrix") continue;
      SCOPED_TRACE(std::string(top_level ? "" : "stream ") + c.words.front() + ", " +
                   strsignal(c.signal_number) + (c.nonblocking ? ", non-blocking" : "") +
                   ", events of " + std::to_string(c.event.size()) + " bytes");
      fake.clear_requests();
      fake.on_post(kRules,
                   {Reply::json(R"({"data":[{"id":"1"},{"id":"2"}]})"),
                    c.delete_fails ? Reply::error(503, "busy") : Reply::json(R"({"meta":{}})")})
          .on_get(kFilter, Reply::endless(c.event));
      ProcessRun run = search_run();
      run.argv = {"vell", "--profile", vell.settings_path()};
      if (!top_level) run.argv.push_back("stream");
      run.argv.insert(run.argv.end(), c.words.begin(), c.words.end());
      run.nonblocking_stdout = c.nonblocking;
      run.on_output = [](int, const std::string&) { return false; };  // the first read, then none
      run.on_stdout_full = [&c](int pid) { ::kill(pid, c.signal_number); };
      const ProcessResult result = run_process(run);
      EXPECT_FALSE(result.timed_out);
      EXPECT_EQ(result.signal, c.signal_number) << result.err;
      EXPECT_EQ(result.err, c.delete_fails ? "Stream rules not deleted: busy\n" : "");
      expect_rules_deleted();
    }
  }
}

TEST_F(StreamProcess, ASecondInterruptDuringTheDeleteEndsTheRunAtOnce) {
  serve(1, 0ms, 60s);  // a delete answered only long after the time-out
  ProcessRun run = search_run();
  std::thread second;
  run.on_output = [&](int pid, const std::string& out) {
    if (second.joinable() || out.find("post 1") == std::string::npos) return true;
    ::kill(pid, SIGINT);
    second = std::thread([this, pid] {
      for (int i = 0; i < 1000 && fake.count("POST", kRules) < 2; ++i) {
        std::this_thread::sleep_for(10ms);
      }
      ::kill(pid, SIGINT);
    });
    return true;
  };
  const ProcessResult result = run_process(run);
  if (second.joinable()) second.join();
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.signal, SIGINT);
  // Not the end of the clean-up's few seconds, which would tell of the delete.
  EXPECT_EQ(result.err, "");
  expect_rules_deleted();  // the delete had been sent when the second came
}

TEST_F(StreamProcess, AReaderThatGoesAwayEndsTheStreamLikeTheLimit) {
  // `vell stream search cats | head -4`: the rules are deleted and the run
  // ends well, whether the stream goes on (the next write fails) or falls
  // silent (the closed pipe is noticed while the stream waits).
  struct Case {
    int events;
    std::chrono::milliseconds gap;
  };
  for (const Case c : {Case{30, 100ms}, Case{1, 0ms}}) {
    SCOPED_TRACE(c.events);
    fake.clear_requests();
    serve(c.events, c.gap, 0ms);
    ProcessRun run = search_run();
    run.on_output = [](int, const std::string& out) {
      return out.find("post 1") == std::string::npos;
    };
    const ProcessResult result = run_process(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    expect_rules_deleted();
  }
}

TEST_F(StreamProcess, AReaderThatLeavesBeforeTheFirstPostEndsTheRunWell) {
  // `vell stream all --csv | head -n 1` reads the heading and leaves; `| head
  // -c 0` never reads; either may leave before the service has answered the
  // stream request. Each ends like the limit: quiet, status 0, rules deleted.
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool closed_from_start;  // else the reader leaves after the heading
    Reply stream;
  };
  const Reply silent = Reply::stream({}).then_silence(60s);
  const Reply unanswered = Reply::stream({stream_post_line(1)}).after(60s);
  const Case cases[] = {
      {"sample, heading read, stream silent", {"all", "--csv"}, false, silent},
      {"sample, heading read, stream unanswered", {"all", "--csv"}, false, unanswered},
      {"sample, nothing read", {"all", "--csv"}, true, unanswered},
      {"filtered, heading read, stream silent", {"search", "cats", "--long"}, false, silent},
      {"filtered, heading read, stream unanswered", {"search", "cats", "--csv"}, false, unanswered},
      {"filtered, nothing read, no heading", {"search", "cats"}, true, unanswered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.clear_requests();
    serve(0, 0ms, 0ms);
    fake.on_get(kFilter, c.stream).on_get("/2/tweets/sample/stream", c.stream);
    ProcessRun run = search_run();
    run.argv = {"vell", "--profile", vell.settings_path(), "stream"};
    run.argv.insert(run.argv.end(), c.words.begin(), c.words.end());
    run.close_stdout = c.closed_from_start;
    run.on_output = [](int, const std::string& out) { return out.find('\n') == std::string::npos; };
    const ProcessResult result = run_process(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    if (c.words.front() == "search") expect_rules_deleted();
  }
}

TEST_F(StreamProcess, ANonBlockingOutputLosesNothingToASlowReader) {
  // A parent may hand over a non-blocking pipe: a full pipe then waits for
  // the reader instead of failing with EAGAIN.
  constexpr int kPosts = 4000;  // about 85 KiB of blocks, more than the 64 KiB a pipe holds
  std::vector<std::string> lines;
  for (int i = 1; i <= kPosts; ++i) lines.push_back(stream_post_line(i));
  std::string all;
  for (const std::string& line : lines) all += line;
  fake.on_post(kRules,
               {Reply::json(R"({"data":[{"id":"1"},{"id":"2"}]})"), Reply::json(R"({"meta":{}})")})
      .on_get(kFilter, Reply::stream({all}));
  ProcessRun run = search_run();
  run.nonblocking_stdout = true;
  int reads = 0;
  run.on_output = [&reads](int, const std::string&) {
    // Slow at first, so that the pipe fills while the posts arrive.
    if (++reads <= 3) std::this_thread::sleep_for(500ms);
    return true;
  };
  const ProcessResult result = run_process(run);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.ends_with("   @amy\n   post 4000\n\n"));
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '@'), kPosts);
  expect_rules_deleted();
}

TEST_F(StreamProcess, AnOutputThatCannotBeWrittenEndsTheRunWithItsError) {
  // `vell stream search cats > /dev/full`: a full disk is no closed pipe;
  // nor is a file past the size limit (`ulimit -f`), which would otherwise
  // kill the run and leave its rule on the service.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  testing::TempDir dir;
  struct Case {
    std::string redirection;  // made by the shell that starts the program
    std::string reason;
  };
  const Case cases[] = {
      {"exec >/dev/full", "No space left on device (os error 28)"},
      {"ulimit -f 0; exec >" + dir.file("out"), "File too large (os error 27)"},
  };
  for (const Case& c : cases) {
    for (const bool csv : {false, true}) {  // the write of a post, of the CSV heading
      SCOPED_TRACE(c.redirection + (csv ? " --csv" : ""));
      fake.clear_requests();
      serve(1, 0ms, 0ms);
      ProcessRun run = search_run();
      if (csv) run.argv.push_back("--csv");
      run.argv.front() = *run.program;
      run.argv.insert(run.argv.begin(), {"sh", "-c", c.redirection + "; exec \"$0\" \"$@\""});
      run.program = "/bin/sh";
      const ProcessResult result = run_process(run);
      EXPECT_FALSE(result.timed_out);
      EXPECT_EQ(result.signal, 0);
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(result.err, run.argv[3] + ": I/O error: " + c.reason + "\n");
      expect_rules_deleted();
    }
  }
}

TEST_F(StreamProcess, ADeleteThatFailsIsToldHoweverTheStreamEnded) {
  // The delete of rules 1 and 2 fails three times: whatever ended the
  // stream, the rules may remain, so the run says so and fails, beside the
  // stream's own error when it has one.
  fake.on_get("/2/users/me", Reply::fixture("v2_user.json"))
      .on_get("/2/users/101/following", Reply::json(R"({"data":[{"id":"201"}],"meta":{}})"))
      .on_get("/2/lists/55/members", Reply::json(R"({"data":[{"id":"301"}],"meta":{}})"));
  // A post whose text the matrix display shows too.
  const std::string post =
      Json{{"data", {{"id", "1"}, {"text", "post \xE3\x81\xAE"}, {"author_id", "42"}}}}.dump() +
      "\n";
  const std::vector<std::vector<std::string>> paths = {
      {"stream", "search", "cats"},     {"stream", "users", "12"}, {"stream", "timeline"},
      {"stream", "list", "55", "--id"}, {"stream", "matrix"},      {"matrix"},
  };
  struct Ending {
    const char* name;
    Reply stream;
    std::optional<std::string> limit;  // VELL_STREAM_MAX_EVENTS
    bool reader_leaves;                // after the first output, as `| head -c 1`
    bool full_disk;                    // `> /dev/full`
    std::string err_after_line;        // what follows the clean-up's line; "{}" is the program
  };
  // Posts again and again: only the ending under test stops the stream, and
  // the fake sees at once that the connection is gone.
  const Reply posts = Reply::endless(post);
  const Ending endings[] = {
      {"the stream fails", Reply::error(503, "injected 503"), std::nullopt, false, false,
       "{}: injected 503\n"},
      {"the event limit", posts, "1", false, false, ""},
      {"the end of the body", Reply::stream({post}), std::nullopt, false, false, ""},
      {"the reader leaves", posts, std::nullopt, true, false, ""},
      {"a full disk", posts, std::nullopt, false, true,
       "{}: I/O error: No space left on device (os error 28)\n"},
  };
  const bool have_full = ::access("/dev/full", W_OK) == 0;
  for (const Ending& ending : endings) {
    if (ending.full_disk && !have_full) continue;
    for (const auto& words : paths) {
      SCOPED_TRACE(words[words.size() > 1 ? 1 : 0] + std::string(", ") + ending.name);
      fake.clear_requests();
      fake.on_post(kRules,
                   {Reply::json(R"({"data":[{"id":"1"},{"id":"2"}]})"), Reply::error(503, "down")})
          .on_get(kFilter, ending.stream);
      ProcessRun run = search_run();
      run.argv = {"vell", "--profile", vell.settings_path()};
      run.argv.insert(run.argv.end(), words.begin(), words.end());
      run.env["VELL_STREAM_MAX_EVENTS"] = ending.limit;
      if (ending.reader_leaves) run.on_output = [](int, const std::string&) { return false; };
      std::string program = "vell";
      if (ending.full_disk) {
        program = *run.program;
        run.argv.front() = program;
        run.argv.insert(run.argv.begin(), {"sh", "-c", "exec >/dev/full; exec \"$0\" \"$@\""});
        run.program = "/bin/sh";
      }
      const ProcessResult result = run_process(run);
      EXPECT_FALSE(result.timed_out);
      EXPECT_EQ(result.signal, 0);
      EXPECT_EQ(result.exit_status, 1);
      std::string after = ending.err_after_line;
      if (after.starts_with("{}")) after.replace(0, 2, program);
      EXPECT_EQ(result.err, "Stream rules not deleted: down\n" + after);
      const auto rules = fake.requests("POST", kRules);
      ASSERT_EQ(rules.size(), 4u);  // the add, and the delete tried three times
      EXPECT_EQ(rules[3].json(), kDeleteBody);
    }
  }
}

TEST_F(StreamProcess, AnAddWhoseOutcomeIsUnknownHasItsRulesFoundByTag) {
  // The service carries out the first add but answers 503; the retry finds
  // the rule there already and creates nothing.
  fake.on_post(kRules,
               {Reply::error(503, "Service Unavailable"),
                Reply::json(R"({"errors":[{"id":"7","title":"DuplicateRule","value":"cats"}],)"
                            R"("meta":{"summary":{"created":0,"not_created":1}}})"),
                Reply::json(R"({"meta":{"summary":{"deleted":1}}})")})
      .on_get(kRules, listing_with_this_runs_rule(fake))
      .on_get(kFilter, Reply::stream({stream_post_line(1)}));
  const ProcessResult result = run_process(search_run());
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "   @amy\n   post 1\n\n");
  EXPECT_EQ(result.err, "");
  const auto rules = fake.requests("POST", kRules);
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[1].json(), rules[0].json());
  // Only this run's rule goes; the other vell rule of the app stays.
  EXPECT_EQ(rules[2].json(), (Json{{"delete", {{"ids", {"7"}}}}}));
  const auto listings = fake.requests("GET", kRules);
  ASSERT_EQ(listings.size(), 1u);
  EXPECT_EQ(listings[0].header("Authorization"), std::string("Bearer ") + testing::kSessionBearer);
}

TEST_F(StreamProcess, AListingCutShortByThePageCapIsNoSuccess) {
  // The add's outcome is unknown, and the app's rules run on past the 51
  // pages that are read: this run's rule may lie beyond them, so the run
  // says so and fails rather than ending well.
  fake.on_post(kRules,
               {Reply::error(503, "Service Unavailable"),
                Reply::json(R"({"errors":[{"id":"7","title":"DuplicateRule","value":"cats"}]})")})
      .on_get(kRules, Reply::json(R"({"data":[{"id":"8","value":"dogs","tag":"other"}],)"
                                  R"("meta":{"result_count":1,"next_token":"more"}})"))
      .on_get(kFilter, Reply::stream({stream_post_line(1)}));
  const ProcessResult result = run_process(search_run());
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "   @amy\n   post 1\n\n");
  EXPECT_EQ(result.err, "Stream rules not deleted: the app's stream rules run past 51 pages\n");
  EXPECT_EQ(fake.count("GET", kRules), 51u);
  EXPECT_EQ(fake.count("POST", kRules), 2u);  // the two adds; nothing of this run found to delete
}

TEST_F(StreamProcess, AnInterruptAbandonsAHangingAddAndStillCleansUp) {
  // The add is answered only long after the test's time-out; the delete
  // fails and is not retried.
  fake.on_post(kRules,
               {Reply::json(R"({"data":[{"id":"7"}]})").after(60s), Reply::error(503, "busy")})
      .on_get(kRules, listing_with_this_runs_rule(fake))
      .on_get(kFilter, Reply::stream({stream_post_line(1)}));
  ProcessRun run = search_run();
  std::thread interrupter;
  run.on_start = [&](int pid) {
    interrupter = std::thread([this, pid] {
      for (int i = 0; i < 1000 && fake.count("POST", kRules) < 1; ++i) {
        std::this_thread::sleep_for(10ms);
      }
      ::kill(pid, SIGINT);
    });
  };
  const auto started = Clock::now();
  const ProcessResult result = run_process(run);
  const auto took = Clock::now() - started;
  interrupter.join();
  EXPECT_FALSE(result.timed_out);
  EXPECT_LT(took, 10s);
  EXPECT_EQ(result.signal, SIGINT) << result.err;
  EXPECT_EQ(result.err, "Stream rules not deleted: busy\n");
  // The abandoned add may have been carried out: its rule is looked up by
  // its tag and deleted, in one attempt.
  const auto rules = fake.requests("POST", kRules);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[1].json(), (Json{{"delete", {{"ids", {"7"}}}}}));
  EXPECT_EQ(fake.count("GET", kRules), 1u);
  EXPECT_EQ(fake.count("GET", kFilter), 0u);
}

TEST_F(StreamProcess, AfterAnInterruptTheDeleteHasAFewSeconds) {
  serve(1, 0ms, 60s);  // a delete answered only long after the time-out
  ProcessRun run = search_run();
  run.on_output = [sent = false](int pid, const std::string& out) mutable {
    if (!sent && out.find("post 1") != std::string::npos) sent = ::kill(pid, SIGINT) == 0;
    return true;
  };
  const auto started = Clock::now();
  const ProcessResult result = run_process(run);
  EXPECT_FALSE(result.timed_out);
  EXPECT_LT(Clock::now() - started, 10s);
  EXPECT_EQ(result.signal, SIGINT);
  EXPECT_TRUE(result.err.starts_with("Stream rules not deleted: ")) << result.err;
  expect_rules_deleted();
}

}  // namespace
}  // namespace vell
