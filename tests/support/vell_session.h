// The whole program run in process against a FakeService: the real start-up
// (run_vell) with the API and web bases on the fake, a settings file in a
// temporary directory holding the sample account, HOME pointed at that
// directory, a fixed bearer token, and a fixed clock and time zone (Central
// European unless the setup names another).
//
//   FakeService fake;
//   VellSession vell(fake);                 // also turns on the fake's auth checks
//   fake.on_get("/2/users/me", Reply::fixture("v2_user.json"));
//   const VellOutcome run = vell.run({"timeline", "--csv"});
//   EXPECT_EQ(run.status, 0);
//   EXPECT_EQ(auth_kind(fake.requests()[0]), "oauth");
//
// The fake checks every OAuth signature against the sample account's secrets
// and every bearer token against the session's. Declare the FakeService
// before the session.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/instant.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"
#include "support/zone_guard.h"

namespace vell::testing {

inline constexpr const char* kSessionBearer = "session-bearer-token";

struct SessionSetup {
  // The bearer token given in VELL_BEARER_TOKEN; std::nullopt leaves the
  // variable unset, so that the stored token below (or a fetched one) is used.
  std::optional<std::string> env_bearer = kSessionBearer;
  // The account's stored bearer token.
  std::optional<std::string> stored_bearer;
  // true: the settings are HOME/.vellrc and runs name no --profile.
  bool settings_at_home = false;
  // The local time zone (TZ) of the run, and the time the printers take
  // for now (2024-07-01T00:00:00Z).
  const char* zone = "CET-1CEST,M3.5.0,M10.5.0/3";
  Instant now{1719792000, 0};
};

struct VellOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

class VellSession {
 public:
  explicit VellSession(FakeService& fake, SessionSetup setup = {});

  // `vell --profile SETTINGS words...` (without --profile when the settings
  // are at home), standard input given by `input`.
  VellOutcome run(const std::vector<std::string>& words, const std::string& input = "");

  const std::string& settings_path() const { return settings_path_; }
  const std::string& home() const { return home_.path(); }

 private:
  FakeService& fake_;
  SessionSetup setup_;
  TempDir home_;
  std::string settings_path_;
  EnvGuard env_;
  ZoneGuard zone_;
};

// "oauth", "bearer" or "none", by the request's Authorization header.
std::string auth_kind(const RecordedRequest& request);

// "METHOD path auth" of each request, in order: the road of a run at a glance.
std::vector<std::string> request_lines(const std::vector<RecordedRequest>& requests);

}  // namespace vell::testing
