// What a run starts from: the settings and the active account, before the
// backend is built; and the bearer token chosen for it.
#include "runner/run_context.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runner/run_command.h"
#include "settings/profiles.h"
#include "support/fake_service.h"
#include "support/sample_account.h"

namespace vell {
namespace {

using testing::FakeService;

struct RunResult {
  Expected<int, CliError> status;
  std::string out;
  std::string err;
};

RunResult run(const std::vector<std::string>& path, const FakeService& fake) {
  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  const std::string settings = ::testing::TempDir() + "/no-such-dir-for-vell/.vellrc";
  auto status = run_command(path, ParsedOptions{}, {}, settings, fake.bases(), console);
  return {std::move(status), out.text(), err.text()};
}

TEST(RunCommand, WithoutSettingsOnlyAuthorizeAndWhoamiGoOn) {
  FakeService fake;
  for (const auto& path : std::vector<std::vector<std::string>>{{"timeline"}, {"list", "create"}}) {
    SCOPED_TRACE(::testing::PrintToString(path));
    RunResult result = run(path, fake);
    ASSERT_FALSE(result.status.has_value());
    EXPECT_EQ(cli_error_text(result.status.error()), "No active credentials found in profile");
  }
  RunResult whoami = run({"whoami"}, fake);
  EXPECT_EQ(whoami.status.value(), 0);
  EXPECT_EQ(whoami.err,
            "You haven't authorized an account, run `vell authorize` to get started.\n");

  EXPECT_TRUE(fake.requests().empty());

  // `authorize` reaches the runner, which hands it to the authorization flow.
  ParsedOptions display_only;
  display_only.set_flag("display-uri", true);
  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in("");
  Console console{out, err, in};
  const auto authorize =
      run_command({"authorize"}, display_only, {},
                  ::testing::TempDir() + "/no-such-dir-for-vell/.vellrc", fake.bases(), console);
  if (!authorize.has_value()) {
    EXPECT_NE(cli_error_text(authorize.error()), "No active credentials found in profile");
  }
}

// A run signs only with the entry that `default_profile` names exactly.
TEST(FindActiveAccount, RunsTakeAnExactMatchOnly) {
  RcData settings;
  settings.profiles["alice"]["ck-alice"] = testing::sample_credentials();
  const std::pair<std::optional<ProfileKey>, bool> cases[] = {
      {ProfileKey{"alice", "ck-alice"}, true},
      {ProfileKey{"Alice", "ck-alice"}, false},  // no case folding
      {ProfileKey{"ali", "ck-alice"}, false},    // no abbreviation
      {ProfileKey{"@alice", "ck-alice"}, false},
      {ProfileKey{"alice", "ck-gone"}, false},
      {std::nullopt, false},
  };
  for (const auto& [active, found] : cases) {
    SCOPED_TRACE(active ? active->first + "/" + active->second : "no active account");
    settings.configuration.default_profile = active;
    const auto account = find_active_account(settings);
    EXPECT_EQ(account && account->exact, found);
    if (found) {
      EXPECT_EQ(*account->credentials, testing::sample_credentials());
    }
  }
}

class BearerChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    unsetenv("VELL_BEARER_TOKEN");
    unsetenv("QUIB_BEARER_TOKEN");
  }
};

// The bearer token that the run's backend starts with, for the sample
// account with `stored` as its stored token.
std::optional<std::string> chosen(const std::optional<std::string>& stored) {
  Credentials account = testing::sample_credentials();
  account.bearer_token = stored;
  auto backend = open_run_backend(ServiceBases{}, account);
  if (!backend) {
    ADD_FAILURE() << "no backend: " << backend.error().display();
    return std::nullopt;
  }
  return backend->bearer_token();
}

TEST_F(BearerChoiceTest, FirstUsableVariableThenTheStoredToken) {
  const std::optional<std::string> stored = "stored";
  EXPECT_EQ(chosen(stored), "stored");
  EXPECT_EQ(chosen(std::string()), "");  // kept, fetched anew later
  EXPECT_EQ(chosen(std::nullopt), std::nullopt);

  setenv("QUIB_BEARER_TOKEN", "quib", 1);
  EXPECT_EQ(chosen(stored), "quib");
  setenv("VELL_BEARER_TOKEN", " \t\u3000", 1);  // blank: passed over
  EXPECT_EQ(chosen(stored), "quib");
  setenv("VELL_BEARER_TOKEN", "\xFFtoken", 1);  // not UTF-8: passed over
  EXPECT_EQ(chosen(stored), "quib");
  setenv("VELL_BEARER_TOKEN", "  vell  ", 1);  // used exactly as set
  EXPECT_EQ(chosen(stored), "  vell  ");
  unsetenv("QUIB_BEARER_TOKEN");
  setenv("VELL_BEARER_TOKEN", "", 1);
  EXPECT_EQ(chosen(stored), "stored");
}

}  // namespace
}  // namespace vell
