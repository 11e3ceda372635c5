// A stream stopped from outside while it waits for data: the client's watched
// flag ends it without waiting for the idle limit, and later requests go out
// only within the grace the client is given.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "api/stream_reader.h"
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

  std::vector<Json> values;
  std::thread stopper;
  auto result = backend.stream("/2/tweets/search/stream", {}, [&](const Json& value) {
    values.push_back(value);
    // Raised while the reader waits, not between two chunks.
    if (values.size() == 2) {
      stopper = std::thread([&] {
        std::this_thread::sleep_for(300ms);
        stop = true;
      });
    }
    return true;
  });
  stopper.join();
  ASSERT_TRUE(result.has_value()) << result.error().text;
  EXPECT_EQ(values, (std::vector<Json>{{{"n", 1}}, {{"n", 2}}}));

  // Once the flag is up, the client sends nothing more...
  fake.on_get("/2/users/me", Reply::json(R"({"data":{"id":"1"}})"));
  auto refused = backend.get_bearer("/2/users/me", {});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().text,
            "request to " + fake.url() + "/2/users/me not sent: the run is stopping");
  EXPECT_EQ(fake.count("GET", "/2/users/me"), 0u);
  // ... unless it is given a grace, as a clean-up is.
  backend.client().watch_stop_flag(&stop, 60s);
  EXPECT_TRUE(backend.get_bearer("/2/users/me", {}).has_value());
  EXPECT_EQ(fake.count("GET", "/2/users/me"), 1u);
}

}  // namespace
}  // namespace vell
