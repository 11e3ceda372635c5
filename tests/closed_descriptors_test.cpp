// The program started with some of its standard descriptors closed, as by
// `vell stream all --csv >&-`: the files and sockets it opens must not take
// their places.
#include <gtest/gtest.h>

#include <chrono>

#include "support/answers.h"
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
using testing::stream_post_line;
using testing::VellSession;

constexpr const char* kSample = "/2/tweets/sample/stream";

TEST(ClosedDescriptors, AStreamRunsToItsLimit) {
  // Three posts, then a stream that stays silent: only a run that counts all
  // three ends before its time-out (a silent stream may wait 30 s).
  const std::vector<int> closed_sets[] = {{1}, {0, 1, 2}};
  for (const std::vector<int>& closed : closed_sets) {
    SCOPED_TRACE(::testing::PrintToString(closed));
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
    run.closed_descriptors = closed;
    run.timeout_seconds = 20;
    const ProcessResult result = run_process(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(fake.count("GET", kSample), 1u);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace vell
