/*
 * The constructor prepares the settings file, the environment and the fake's auth checks once;
 * run() then builds an argument list and string streams, so runs on one session share that setup
 * and the fake's records. The free functions turn recorded requests into short lines for
 * comparison.
 */
#include "support/vell_session.h"

#include <gtest/gtest.h>

#include "runner/entry.h"
#include "settings/rc_file.h"
#include "support/sample_account.h"

namespace vell::testing {

// zone_ reads the stored setup_, which is declared earlier and so already built.
VellSession::VellSession(FakeService& fake, SessionSetup setup)
    : fake_(fake), setup_(std::move(setup)), zone_(setup_.zone) {
  settings_path_ = setup_.settings_at_home ? home_.file(".vellrc") : home_.file("settings.yml");
  if (auto saved = save_rc(sample_settings(setup_.stored_bearer), settings_path_); !saved) {
    ADD_FAILURE() << "cannot write the session's settings: " << saved.error().message();
  }

  env_.set("HOME", home_.path());
  env_.set("VELL_BEARER_TOKEN", setup_.env_bearer);
  env_.set("QUIB_BEARER_TOKEN", std::nullopt);
  fake_.check_oauth(kConsumerSecret, kTokenSecret);
  // The environment's token wins over the stored one; with neither, no bearer check is set.
  if (auto token = setup_.env_bearer ? setup_.env_bearer : setup_.stored_bearer) {
    fake_.check_bearer(*token);
  }
}

VellOutcome VellSession::run(const std::vector<std::string>& words, const std::string& input) {
  std::vector<std::string> argv{"vell"};
  // The option goes before the words: {"timeline"} becomes vell --profile PATH timeline.
  if (!setup_.settings_at_home) argv.insert(argv.end(), {"--profile", settings_path_});
  argv.insert(argv.end(), words.begin(), words.end());

  StringOutputStream out;
  StringOutputStream err;
  StringInputStream in(input);
  Console console{out, err, in};
  VellOutcome outcome;
  outcome.status = run_vell(argv, fake_.bases(), console, fixed_clock(setup_.now));
  outcome.out = out.text();
  outcome.err = err.text();
  return outcome;
}

std::string auth_kind(const RecordedRequest& request) {
  const std::string authorization = request.header("Authorization");
  if (authorization.starts_with("OAuth ")) return "oauth";
  if (authorization.starts_with("Bearer ")) return "bearer";
  return "none";
}

std::vector<std::string> request_lines(const std::vector<RecordedRequest>& requests) {
  std::vector<std::string> lines;
  for (const RecordedRequest& request : requests) {
    // Gives, say, "GET /2/users/me oauth".
    lines.push_back(request.method + " " + request.path + " " + auth_kind(request));
  }
  return lines;
}

}  // namespace vell::testing
