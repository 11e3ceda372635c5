// Printing cost of post and user listings in each layout, from 1,250 to
// 40,000 records, with the fitted complexity (expected O(N)). The cost per
// record steps up once the records no longer fit in the cache (somewhere
// between 4,000 and 16,000 of them on a 16 MiB L3) and is flat beyond that.
#include <benchmark/benchmark.h>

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
  StringOutputStream out;
  for (auto _ : state) {
    out.clear();
    print_tweets(posts, read_print_format(options), out, kClock);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes_out"] = static_cast<double>(out.text().size());
}

void BM_PrintUsers(benchmark::State& state, const char* flag) {
  const auto users = make_users(static_cast<std::size_t>(state.range(0)));
  const ParsedOptions options = layout(flag);
  StringOutputStream out;
  for (auto _ : state) {
    out.clear();
    print_users(users, read_print_format(options), read_listing_order(options), out, kClock);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes_out"] = static_cast<double>(out.text().size());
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
