// A filtered stream run as a process of its own (the test build whose bases
// are the loopback fake): an interrupt, a SIGTERM and a reader that goes away
// all end the stream with its rules deleted.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/vell_session.h"

namespace vell {
namespace {

using namespace std::chrono_literals;
using testing::FakeService;
using testing::ProcessResult;
using testing::ProcessRun;
using testing::Reply;
using testing::VellSession;

constexpr const char* kRules = "/2/tweets/search/stream/rules";
constexpr const char* kFilter = "/2/tweets/search/stream";
const Json kDeleteBody = {{"delete", {{"ids", {"1", "2"}}}}};

std::string event(int n) {
  const std::string id = std::to_string(n);
  return Json{{"data", {{"id", id}, {"text", "post " + id}, {"author_id", "42"}}},
              {"includes", {{"users", {{{"id", "42"}, {"username", "amy"}}}}}}}
             .dump() +
         "\n";
}

class StreamProcess : public ::testing::Test {
 protected:
  // Rules 1 and 2 added, the delete answered after `delete_wait`; the stream
  // sends `events` posts `gap` apart and then stays open, silent.
  void serve(int events, std::chrono::milliseconds gap, std::chrono::milliseconds delete_wait) {
    std::vector<std::string> chunks;
    for (int i = 1; i <= events; ++i) chunks.push_back(event(i));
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
      // A delete that fails is told, and the run still ends by the signal.
      {SIGINT, Reply::error(400, "Invalid rule id"),
       "Stream rules not deleted: 400: Invalid rule id\n"},
  };
  for (const Case& c : cases) {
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
    EXPECT_FALSE(result.timed_out) << c.signal_number;
    // Ended by the signal: the shell shows 130 (143 for SIGTERM).
    EXPECT_EQ(result.signal, c.signal_number) << result.err;
    EXPECT_EQ(result.out, "   @amy\n   post 1\n\n");
    EXPECT_EQ(result.err, c.err);
    expect_rules_deleted();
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
  expect_rules_deleted();  // the delete had been sent when the second came
}

TEST_F(StreamProcess, AReaderThatGoesAwayEndsTheStreamLikeTheLimit) {
  // `vell stream search cats | head -4`: the write after the pipe closed
  // fails, the rules are deleted and the run ends well.
  serve(30, 100ms, 0ms);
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

}  // namespace
}  // namespace vell
