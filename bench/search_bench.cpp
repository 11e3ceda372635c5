// The filtering searches on their largest source: a list read to the scan
// limit, 51 pages of 100 posts (5,100 posts). The filter alone on the 5,100
// posts (copying the matches, as a caller that keeps its list gets them);
// the whole `search list` against the loopback fake of the service on
// a backend kept from one run to the next (settings load, 51 app-only reads,
// the v1.1 rebuild, the filter, printing the matches); and the same 51 pages
// collected without filtering or printing, the floor the search stands on.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "api/request_fields.h"
#include "api/timeline_posts.h"
#include "command_runs.h"
#include "commands/query_filter.h"
#include "core/console.h"
#include "records/normalize.h"
#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/sample_account.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

constexpr int kPages = 51;
constexpr int kPageSize = 100;
constexpr const char* kPath = "/2/lists/77/tweets";
const Clock kClock = fixed_clock(Instant{1719792000, 0});  // 2024-07-01T00:00:00Z

// One v2 page of 100 posts by 20 authors, with links and counts, each page
// naming the next. One post in fifty says "Lighthouse"; the query
// "lighthouse" finds those 102 posts.
Json make_page(int page) {
  Json data = Json::array();
  for (int i = 0; i < kPageSize; ++i) {
    const int n = page * kPageSize + i;
    const std::string link = "https://t.co/l" + std::to_string(n % 97);
    const std::string sight = n % 50 == 7 ? "the Lighthouse" : "the gulls";
    data.push_back(
        {{"id", std::to_string(1800000000000000000LL + n)},
         {"author_id", std::to_string(200 + n % 20)},
         {"created_at",
          "2024-06-" + std::to_string(10 + n % 20) + "T0" + std::to_string(n % 10) + ":15:00.000Z"},
         {"text", "Harbour walk this morning, the tide was out and " + sight +
                      " were loud. Café by the quay after. " + link},
         {"source", "vell"},
         {"entities",
          {{"urls",
            {{{"url", link}, {"expanded_url", "https://example.com/p/" + std::to_string(n)}}}}}},
         {"public_metrics", {{"retweet_count", n % 7}, {"like_count", n * 13}}}});
  }
  Json users = Json::array();
  for (int u = 0; u < 20; ++u) {
    users.push_back({{"id", std::to_string(200 + u)},
                     {"username", "walker" + std::to_string(u)},
                     {"name", "Walker " + std::to_string(u)}});
  }
  Json body = {{"data", data}, {"includes", {{"users", users}}}, {"meta", {{"result_count", 100}}}};
  if (page + 1 < kPages) body["meta"]["next_token"] = "page" + std::to_string(page + 1);
  return body;
}

std::vector<TweetRecord> all_posts() {
  std::vector<TweetRecord> posts;
  for (int page = 0; page < kPages; ++page) {
    for (TweetRecord& post : normalize_statuses(make_page(page))) posts.push_back(std::move(post));
  }
  return posts;
}

void BM_FilterByQuery(benchmark::State& state, const char* query) {
  const std::vector<TweetRecord> posts = all_posts();
  std::size_t kept = 0;
  for (auto _ : state) {
    std::vector<TweetRecord> matches = filter_by_query(posts, query);
    kept = matches.size();
    benchmark::DoNotOptimize(matches.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(posts.size()));
  state.counters["matches"] = static_cast<double>(kept);
}

// The fake with the 51 pages, a settings file, a backend kept between runs.
struct Service {
  Service() {
    env.set("HOME", home.path());
    saved = save_rc(testing::sample_settings(), settings_path).has_value();
    for (int page = 0; page < kPages; ++page) {
      pages.push_back(testing::Reply::json_value(make_page(page)));
    }
    AccountTokens tokens = testing::sample_tokens();
    tokens.bearer_token = "bench-token";
    if (auto opened = HttpBackend::open(fake.bases(), std::move(tokens))) {
      backend.emplace(std::move(*opened));
    }
  }
  bool ready() const { return saved && backend.has_value(); }
  // Puts the first page first again; forgets the requests of the last run.
  void rewind() {
    fake.on_get(kPath, pages);
    fake.clear_requests();
  }

  testing::FakeService fake;
  std::vector<testing::Reply> pages;
  testing::TempDir home;
  testing::EnvGuard env;
  std::string settings_path = home.file("settings.yml");
  bool saved = false;
  std::optional<HttpBackend> backend;
};

void BM_SearchListCommand(benchmark::State& state, const char* query) {
  Service service;
  if (!service.ready()) {
    state.SkipWithError("no settings or no backend");
    return;
  }
  ParsedOptions options;
  for (const char* name : {"csv", "long", "relative_dates", "decode_uris"}) {
    options.set_flag(name, false);
  }
  options.set_flag("id", true);
  const std::vector<std::string> path = {"search", "list"};
  const std::vector<std::string> args = {"77", query};
  bench::RunStreams streams;
  bench::time_runs(
      state, streams, [&] { service.rewind(); },
      [&] {
        auto status = run_command(path, options, args, service.settings_path, service.fake.bases(),
                                  streams.console, kClock, &*service.backend);
        const bool read_all = status && *status == 0 && service.fake.requests().size() == kPages;
        return read_all ? "" : "the search failed";
      });
  state.counters["bytes_out"] = static_cast<double>(streams.out.text().size());
}

void BM_CollectListPages(benchmark::State& state) {
  Service service;
  if (!service.ready()) {
    state.SkipWithError("no settings or no backend");
    return;
  }
  std::size_t collected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    service.rewind();
    state.ResumeTiming();
    auto posts = collect_posts(*service.backend, kPath, standard_fields(), true, 5100);
    if (!posts) {
      state.SkipWithError("the read failed");
      break;
    }
    collected = posts->size();
    benchmark::DoNotOptimize(posts->data());
  }
  state.counters["posts"] = static_cast<double>(collected);
}

BENCHMARK_CAPTURE(BM_FilterByQuery, few_matches, "lighthouse")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterByQuery, every_post, "harbour walk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FilterByQuery, no_match, "zebra")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectListPages)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchListCommand, few_matches, "lighthouse")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchListCommand, every_post, "harbour walk")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vell
