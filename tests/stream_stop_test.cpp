// A stream stopped from outside while it waits for data: the client's watched
// flag ends it without waiting for the idle limit, and later requests go out
// only within the grace the client is given.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "api/bearer_requests.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using namespace std::chrono_literals;
using testing::FakeService;
using testing::Reply;

TEST(StreamStop, TheWatchedFlagEndsASilentStreamWithSuccess) {
  FakeService fake;
  HttpBackend backend = testing::backend_for(fake, std::string("app-token"));
  // Far beyond the test's own time-out: only the flag can end this stream.
  backend.set_stream_idle_limit(600s);
  fake.on_get("/2/tweets/search/stream",
              Reply::stream({"{\"n\":1}\n", "{\"n\":2}\n"}).then_silence(600s));
  std::atomic<bool> stop{false};
  backend.client().watch_stop_flag(&stop);

  // The flag is raised 300 ms after the second value, while the reader
  // waits, not between two chunks. Should the second value never come, it is
  // raised after 20 s all the same, and 300 ms after the stream's end should
  // it end first: the stream ends either way, so that this test fails alone
  // rather than hanging.
  std::vector<Json> values;
  std::mutex mutex;
  std::condition_variable changed;
  bool second_seen = false;
  bool stream_ended = false;
  std::jthread stopper([&] {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, 20s, [&] { return second_seen || stream_ended; });
    lock.unlock();
    std::this_thread::sleep_for(300ms);
    stop = true;
  });
  auto result = backend.stream("/2/tweets/search/stream", {}, [&](const Json& value) {
    values.push_back(value);
    if (values.size() == 2) {
      const std::lock_guard lock(mutex);
      second_seen = true;
      changed.notify_one();
    }
    return true;
  });
  {
    const std::lock_guard lock(mutex);
    stream_ended = true;
    changed.notify_one();
  }
  stopper.join();
  ASSERT_TRUE(result.has_value()) << result.error().text;
  EXPECT_EQ(values, (std::vector<Json>{{{"n", 1}}, {{"n", 2}}}));

  // Once the flag is up, the client sends nothing more...
  fake.on_get("/2/users/me", Reply::json(R"({"data":{"id":"1"}})"));
  auto refused = get_bearer(backend, "/2/users/me", {});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text,
            "request to " + fake.url() + "/2/users/me not sent: the run is stopping");
  EXPECT_EQ(fake.count("GET", "/2/users/me"), 0u);
  // ... unless it is given a grace, as a clean-up is.
  backend.client().watch_stop_flag(&stop, 60s);
  EXPECT_TRUE(get_bearer(backend, "/2/users/me", {}).has_value());
  EXPECT_EQ(fake.count("GET", "/2/users/me"), 1u);
}

}  // namespace
}  // namespace vell
