// `vell direct_messages` for a full listing of 50 messages against the
// loopback fake of the service: the command alone on a backend kept from one
// run to the next (the settings load, the event read, the own-user read, the
// batch look-up of the partners the answer does not name, the filters and the
// printing), in each layout, and the whole run in process once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "command_runs.h"
#include "core/console.h"
#include "runner/entry.h"
#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/sample_account.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

constexpr int kMessages = 50;
constexpr int kPartners = 30;  // the first half named in the answer's includes
const Clock kClock = fixed_clock(Instant{1719792000, 0});  // 2024-07-01T00:00:00Z

std::string partner_id(int p) { return std::to_string(500 + p); }

// 50 events, one in five sent by the account (101), the others from 30
// partners, with links and a line feed now and then.
Json make_events() {
  Json data = Json::array();
  for (int i = 0; i < kMessages; ++i) {
    const std::string partner = partner_id(i % kPartners);
    const bool sent = i % 5 == 0;
    const std::string link = "https://t.co/m" + std::to_string(i);
    data.push_back(
        {{"id", std::to_string(9000 + i)},
         {"event_type", "MessageCreate"},
         {"created_at", "2024-06-" + std::to_string(10 + i % 20) + "T08:30:00.000Z"},
         {"sender_id", sent ? "101" : partner},
         {"dm_conversation_id", "101-" + partner},
         {"text", "Are we still on for the harbour walk at ten?\nBring the map. " + link},
         {"urls", {{{"url", link}, {"expanded_url", "https://example.com/m"}}}}});
  }
  Json users = Json::array();
  for (int p = 0; p < kPartners / 2; ++p) {
    users.push_back({{"id", partner_id(p)}, {"username", "friend" + std::to_string(p)}});
  }
  return {
      {"data", data}, {"includes", {{"users", users}}}, {"meta", {{"result_count", kMessages}}}};
}

Json make_partners() {
  Json users = Json::array();
  for (int p = kPartners / 2; p < kPartners; ++p) {
    users.push_back({{"id", partner_id(p)}, {"username", "friend" + std::to_string(p)}});
  }
  return {{"data", users}};
}

struct Service {
  Service() {
    env.set("HOME", home.path());
    env.set("VELL_BEARER_TOKEN", "bench-token");
    env.set("QUIB_BEARER_TOKEN", std::nullopt);
    saved = save_rc(testing::sample_settings(), settings_path).has_value();
    fake.on_get("/2/dm_events", testing::Reply::json_value(make_events()))
        .on_get("/2/users/me",
                testing::Reply::json(R"({"data": {"id": "101", "username": "alice"}})"))
        .on_get("/2/users", testing::Reply::json_value(make_partners()));
  }

  testing::FakeService fake;
  testing::TempDir home;
  testing::EnvGuard env;
  std::string settings_path = home.file("settings.yml");
  bool saved = false;
};

void BM_DirectMessagesCommand(benchmark::State& state, const char* flag) {
  Service service;
  AccountTokens tokens = testing::sample_tokens();
  tokens.bearer_token = "bench-token";
  auto backend = HttpBackend::open(service.fake.bases(), std::move(tokens));
  if (!service.saved || !backend) {
    state.SkipWithError("no settings or no backend");
    return;
  }
  ParsedOptions options;
  for (const char* name : {"csv", "long", "reverse", "relative_dates", "decode_uris"}) {
    options.set_flag(name, false);
  }
  options.set_flag("decode_uris", true);
  if (flag[0] != '\0') options.set_flag(flag, true);
  options.set_text("number", "50");
  const std::vector<std::string> path = {"direct_messages"};
  const std::vector<std::string> args;
  bench::RunStreams streams;
  bench::time_runs(
      state, streams, [&] { service.fake.clear_requests(); },
      [&] {
        auto status = run_command(path, options, args, service.settings_path, service.fake.bases(),
                                  streams.console, kClock, &*backend);
        return status && *status == 0 ? "" : "the command failed";
      });
  state.counters["bytes_out"] = static_cast<double>(streams.out.text().size());
  state.counters["requests"] = static_cast<double>(service.fake.requests().size());
}

void BM_DirectMessagesRun(benchmark::State& state) {
  Service service;
  if (!service.saved) {
    state.SkipWithError("cannot write the settings");
    return;
  }
  const std::vector<std::string> argv = {"vell", "--profile", service.settings_path,
                                         "dms",  "-n",        "50"};
  bench::RunStreams streams;
  bench::time_runs(
      state, streams, [&] { service.fake.clear_requests(); },
      [&] {
        const int status = run_vell(argv, service.fake.bases(), streams.console, kClock);
        return status == 0 ? std::string()
                           : "status " + std::to_string(status) + ": " + streams.err.text();
      });
  state.counters["bytes_out"] = static_cast<double>(streams.out.text().size());
}

BENCHMARK_CAPTURE(BM_DirectMessagesCommand, blocks, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirectMessagesCommand, long, "long")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirectMessagesCommand, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectMessagesRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vell
