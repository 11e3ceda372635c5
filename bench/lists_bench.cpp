// The list commands that read a list's members, against the loopback fake of
// the service, on a backend kept from one run to the next: `does_contain` of
// a list at the page cap (51 pages of 100 members) and `list members` of 1000
// members (10 pages of ids, 10 batches of users, printed); and the membership
// test alone on the same 5100 ids.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_runs.h"
#include "core/compact_id_set.h"
#include "core/console.h"
#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/sample_account.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

constexpr int kPageSize = 100;
constexpr int kCapPages = 51;
constexpr const char* kMembersPath = "/2/lists/7001/members";

std::string member_id(int n) { return std::to_string(1500000000000000000LL + 7919LL * n); }

// One page of member ids as the service sends them; every page but the last
// names the next.
Json member_page(int page, int pages) {
  Json data = Json::array();
  for (int i = 0; i < kPageSize; ++i) {
    const int n = page * kPageSize + i;
    data.push_back({{"id", member_id(n)}, {"username", "member" + std::to_string(n)}});
  }
  Json body = {{"data", data}, {"meta", {{"result_count", kPageSize}}}};
  if (page + 1 < pages) body["meta"]["next_token"] = "p" + std::to_string(page + 1);
  return body;
}

// One batch of 100 users as "/2/users" answers it.
Json user_batch(int batch) {
  Json data = Json::array();
  for (int i = 0; i < kPageSize; ++i) {
    const int n = batch * kPageSize + i;
    data.push_back({{"id", member_id(n)},
                    {"username", "member" + std::to_string(n)},
                    {"name", "Member " + std::to_string(n)},
                    {"created_at", "2020-02-02T02:02:02.000Z"},
                    {"description", "Walks by the water."},
                    {"public_metrics",
                     {{"followers_count", n * 3},
                      {"following_count", n % 400},
                      {"tweet_count", n * 11},
                      {"listed_count", n % 9}}}});
  }
  return {{"data", data}};
}

struct Service {
  Service() {
    env.set("VELL_BEARER_TOKEN", "bench-token");
    saved = save_rc(testing::sample_settings(), settings_path).has_value();
    AccountTokens tokens = testing::sample_tokens();
    tokens.bearer_token = "bench-token";
    if (auto opened = HttpBackend::open(fake.bases(), std::move(tokens))) {
      backend.emplace(std::move(opened).value());
    }
  }

  testing::FakeService fake;
  testing::TempDir home;
  testing::EnvGuard env;
  std::string settings_path = home.file("settings.yml");
  bool saved = false;
  std::optional<HttpBackend> backend;
};

void run_member_command(benchmark::State& state, const std::vector<std::string>& path,
                        const std::vector<std::string>& args, int pages, int expected_status,
                        bool with_users) {
  Service service;
  if (!service.saved || !service.backend) {
    state.SkipWithError("no settings or no backend");
    return;
  }
  std::vector<testing::Reply> member_pages;
  std::vector<testing::Reply> batches;
  for (int i = 0; i < pages; ++i) {
    member_pages.push_back(testing::Reply::json_value(member_page(i, pages)));
    batches.push_back(testing::Reply::json_value(user_batch(i)));
  }
  ParsedOptions options;
  options.set_flag("id", true);
  bench::RunStreams streams;
  bench::time_runs(
      state, streams,
      [&] {
        service.fake.on_get(kMembersPath, member_pages);
        if (with_users) service.fake.on_get("/2/users", batches);
        service.fake.clear_requests();
      },
      [&] {
        auto status = run_command(path, options, args, service.settings_path, service.fake.bases(),
                                  streams.console, system_clock(), &*service.backend);
        return status && *status == expected_status ? "" : "the command failed";
      });
  state.counters["requests"] = static_cast<double>(service.fake.requests().size());
  state.counters["bytes_out"] =
      static_cast<double>(streams.out.text().size() + streams.err.text().size());
}

// The last member of the last page: every page is read and the answer is yes.
void BM_DoesContainAtThePageCap(benchmark::State& state) {
  run_member_command(state, {"does_contain"}, {"7001", member_id(kCapPages * kPageSize - 1)},
                     kCapPages, 0, false);
}

void BM_ListMembersOfAThousand(benchmark::State& state) {
  run_member_command(state, {"list", "members"}, {"7001"}, 10, 0, true);
}

// Building the set of 5100 member ids and asking for one of them.
void BM_MembershipOfTheCap(benchmark::State& state) {
  std::vector<std::string> ids;
  for (int n = 0; n < kCapPages * kPageSize; ++n) ids.push_back(member_id(n));
  const std::string wanted = member_id(kCapPages * kPageSize - 1);
  for (auto _ : state) {
    CompactIdSet members;
    for (const std::string& id : ids) members.insert(id);
    benchmark::DoNotOptimize(members.contains(wanted));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
}

BENCHMARK(BM_DoesContainAtThePageCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListMembersOfAThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembershipOfTheCap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vell
