// Printing cost of post and user listings in each layout, from 1,250 to
// 40,000 records, with the fitted complexity (expected O(N)). The lines go
// where the program sends them: through the buffered standard output, in
// 64 KiB blocks, here to /dev/null. (Gathered in one string, the output grew
// past the cache with the listing and added about ten cache misses a post.)
// What still grows with the listing is the records themselves: past the last
// level of cache (about 5,000 posts on a 16 MiB one) their look-ups miss.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/option_values.h"
#include "core/console.h"
#include "output/post_printers.h"
#include "output/user_printers.h"

namespace vell {
namespace {

constexpr std::int64_t kNow = 1719792000;  // 2024-07-01T00:00:00Z
const Clock kClock = fixed_clock(Instant{kNow, 0});

std::string rfc3339(std::int64_t seconds) {
  const CivilTime t = utc_fields(Instant{seconds, 0});
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d.000Z",
                static_cast<long long>(t.date.year), t.date.month, t.date.day, t.hour, t.minute,
                t.second);
  return buf;
}

// Users with mixed-case, some multi-byte, names and a pinned post each.
std::vector<Json> make_users(std::size_t n) {
  std::vector<Json> users;
  users.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string id = std::to_string(100000 + i * 7919 % n);
    const std::string name = (i % 3 == 0 ? "Zoë_" : i % 3 == 1 ? "bob" : "Alice") + id;
    users.push_back({{"id_str", id},
                     {"screen_name", name},
                     {"name", "Name of " + name},
                     {"created_at", rfc3339(kNow - 86400 * static_cast<std::int64_t>(i % 4000))},
                     {"statuses_count", i * 13},
                     {"favourites_count", i * 7},
                     {"listed_count", i % 50},
                     {"friends_count", i % 900},
                     {"followers_count", i * 31},
                     {"verified", i % 5 == 0},
                     {"protected", false},
                     {"description", "Walks by the water,\nand writes about it."},
                     {"location", "Bristol"},
                     {"url", "https://example.com/" + id},
                     {"status",
                      {{"created_at", rfc3339(kNow - 3600 * static_cast<std::int64_t>(i % 9000))},
                       {"text", "Latest post of " + name + " https://t.co/x"}}}});
  }
  return users;
}

std::vector<Json> make_posts(std::size_t n) {
  std::vector<Json> posts;
  posts.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string id = std::to_string(1800000000000000000ULL + i);
    posts.push_back(
        {{"id_str", id},
         {"created_at", rfc3339(kNow - 60 * static_cast<std::int64_t>(i))},
         {"full_text",
          "Harbour walk this morning, the tide was out and the gulls were loud. Café by the "
          "quay after.\n\nMore pictures later https://t.co/abc" +
              std::to_string(i % 100)},
         {"entities",
          {{"urls",
            {{{"url", "https://t.co/abc" + std::to_string(i % 100)},
              {"expanded_url", "https://example.com/harbour/" + std::to_string(i % 100)}}}}}},
         {"user", {{"screen_name", "user" + std::to_string(i % 500)}}}});
  }
  return posts;
}

// Standard output as the program has it, to /dev/null.
struct NullOutput {
  NullOutput() : fd(::open("/dev/null", O_WRONLY)), out(fd) {}
  ~NullOutput() {
    (void)out.flush();
    ::close(fd);
  }
  int fd;
  BufferedFdOutputStream out;
};

ParsedOptions layout(const char* flag) {
  ParsedOptions options;
  for (const char* name : {"csv", "long", "reverse", "relative_dates", "decode_uris", "unsorted"}) {
    options.set_flag(name, false);
  }
  options.set_text("sort", std::nullopt);
  if (flag[0] != '\0') options.set_flag(flag, true);
  options.set_flag("decode_uris", true);
  return options;
}

void BM_PrintTweets(benchmark::State& state, const char* flag) {
  const auto posts = make_posts(static_cast<std::size_t>(state.range(0)));
  const ParsedOptions options = layout(flag);
  NullOutput null;
  for (auto _ : state) {
    print_tweets(posts, read_print_format(options), null.out, kClock);
    (void)null.out.flush();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PrintUsers(benchmark::State& state, const char* flag) {
  const auto users = make_users(static_cast<std::size_t>(state.range(0)));
  const ParsedOptions options = layout(flag);
  NullOutput null;
  for (auto _ : state) {
    print_users(users, read_print_format(options), read_listing_order(options), null.out, kClock);
    (void)null.out.flush();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define VELL_LISTING_BENCH(fn, name, flag) \
  BENCHMARK_CAPTURE(fn, name, flag)        \
      ->Arg(1250)                          \
      ->Arg(2500)                          \
      ->Arg(5000)                          \
      ->Arg(10000)                         \
      ->Arg(20000)                         \
      ->Arg(40000)                         \
      ->Unit(benchmark::kMillisecond)      \
      ->Complexity(benchmark::oN)

VELL_LISTING_BENCH(BM_PrintTweets, csv, "csv");
VELL_LISTING_BENCH(BM_PrintTweets, long, "long");
VELL_LISTING_BENCH(BM_PrintTweets, blocks, "");
VELL_LISTING_BENCH(BM_PrintUsers, csv, "csv");
VELL_LISTING_BENCH(BM_PrintUsers, long, "long");
VELL_LISTING_BENCH(BM_PrintUsers, names, "");

}  // namespace
}  // namespace vell
