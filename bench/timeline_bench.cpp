// `vell timeline` for 200 posts (two pages of 100, timeline_pages.h) against
// the loopback fake of the service: the whole run in process (command line,
// settings file, backend and HTTP client, two app-only reads, the v1.1
// rebuild, printing);
// the command alone on a backend kept from one run to the next (the settings
// load, the two reads, the rebuild and the printing); and the printing of the
// same 200 posts alone, in each layout.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "command_runs.h"
#include "commands/option_values.h"
#include "core/console.h"
#include "output/post_printers.h"
#include "records/normalize.h"
#include "runner/entry.h"
#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/sample_account.h"
#include "support/temp_dir.h"
#include "timeline_pages.h"

namespace vell {
namespace {

constexpr const char* kPath = "/2/users/102/tweets";
const Clock kClock = fixed_clock(Instant{1719792000, 0});  // 2024-07-01T00:00:00Z

ParsedOptions layout(const char* flag) {
  ParsedOptions options;
  for (const char* name : {"csv", "long", "reverse", "relative_dates", "decode_uris"}) {
    options.set_flag(name, false);
  }
  if (flag[0] != '\0') options.set_flag(flag, true);
  return options;
}

// The fake with the two pages, a home with the settings file, the bearer
// token in the environment.
struct Service {
  Service() {
    env.set("HOME", home.path());
    env.set("VELL_BEARER_TOKEN", "bench-token");
    env.set("QUIB_BEARER_TOKEN", std::nullopt);
    saved = save_rc(testing::sample_settings(), settings_path).has_value();
  }
  // Puts the first page first again; forgets the requests of the last run.
  void rewind() {
    fake.on_get(kPath, pages);
    fake.clear_requests();
  }

  testing::FakeService fake;
  const std::vector<testing::Reply> pages = {testing::Reply::json_value(bench::timeline_page(0)),
                                             testing::Reply::json_value(bench::timeline_page(1))};
  testing::TempDir home;
  testing::EnvGuard env;
  std::string settings_path = home.file("settings.yml");
  bool saved = false;
};

void BM_TimelineRun(benchmark::State& state, const char* flag) {
  Service service;
  testing::FakeService& fake = service.fake;
  if (!service.saved) {
    state.SkipWithError("cannot write the settings");
    return;
  }
  std::vector<std::string> argv = {
      "vell", "--profile", service.settings_path, "timeline", "102", "--id", "-n", "200"};
  if (flag[0] != '\0') argv.push_back(std::string("--") + flag);

  bench::RunStreams streams;
  bench::time_runs(
      state, streams, [&] { service.rewind(); },
      [&] {
        const int status = run_vell(argv, fake.bases(), streams.console, kClock);
        return status == 0 ? std::string()
                           : "status " + std::to_string(status) + ": " + streams.err.text();
      });
  state.counters["bytes_out"] = static_cast<double>(streams.out.text().size());
  state.counters["requests"] = static_cast<double>(fake.requests().size());
}

void BM_TimelineCommand(benchmark::State& state, const char* flag) {
  Service service;
  AccountTokens tokens = testing::sample_tokens();
  tokens.bearer_token = "bench-token";
  auto backend = HttpBackend::open(service.fake.bases(), std::move(tokens));
  if (!service.saved || !backend) {
    state.SkipWithError("no settings or no backend");
    return;
  }
  ParsedOptions options = layout(flag);
  options.set_flag("id", true);
  options.set_text("number", "200");
  const std::vector<std::string> path = {"timeline"};
  const std::vector<std::string> args = {"102"};
  bench::RunStreams streams;
  bench::time_runs(
      state, streams, [&] { service.rewind(); },
      [&] {
        auto status = run_command(path, options, args, service.settings_path, service.fake.bases(),
                                  streams.console, kClock, &*backend);
        return status && *status == 0 ? "" : "the command failed";
      });
  state.counters["bytes_out"] = static_cast<double>(streams.out.text().size());
}

void BM_TimelinePrint(benchmark::State& state, const char* flag) {
  std::vector<TweetRecord> posts = normalize_statuses(bench::timeline_page(0));
  for (TweetRecord& post : normalize_statuses(bench::timeline_page(1)))
    posts.push_back(std::move(post));
  const ParsedOptions options = layout(flag);
  StringOutputStream out;
  for (auto _ : state) {
    out.clear();
    print_tweets(posts, read_print_format(options), out, kClock);
    benchmark::DoNotOptimize(out.text().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(posts.size()));
  state.counters["bytes_out"] = static_cast<double>(out.text().size());
}

BENCHMARK_CAPTURE(BM_TimelineRun, blocks, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineRun, long, "long")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineRun, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineCommand, blocks, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineCommand, long, "long")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelineCommand, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimelinePrint, blocks, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TimelinePrint, long, "long")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TimelinePrint, csv, "csv")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vell
