// `vell authorize` through the program's start-up: in process against the
// fake service, and the built program up to its first request.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "runner/entry.h"
#include "settings/rc_file.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/paths.h"
#include "support/process.h"
#include "support/rc_dump.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

using testing::Reply;

constexpr const char* kWelcome =
    "Welcome! Before you can use quib, you'll first need to register an\n"
    "application with Twitter. Just follow the steps below:\n"
    "  1. Sign in to the Twitter Developer site and create an app.\n"
    "  2. Set your app permissions to read and write.\n"
    "  3. Copy your API key and API secret and paste them below.\n"
    "\n"
    "Press [Enter] to open the Twitter Developer site. \n";

// What `authorize --display-uri` shows when every step goes well, with the
// service at `base`.
std::string shown_with_display_uri(const std::string& base) {
  return std::string(kWelcome) + "Open: " + base +
         "/en/portal/projects-and-apps\n"
         "Enter your API key: Enter your API secret: \n"
         "In a moment, you will be directed to the Twitter app authorization page.\n"
         "Sign in, authorize the app, and copy the PIN.\n"
         "\n"
         "Press [Enter] to open the Twitter app authorization page. \n"
         "Open: " +
         base +
         "/oauth/authorize?oauth_token=rt\n"
         "Enter the supplied PIN: Authorization successful.\n";
}

// The answers of a flow that goes well: the tokens, and a current-user
// look-up that is down (the screen name of the access token is kept).
void answer_every_step(testing::FakeService& fake) {
  fake.on_post("/oauth/request_token", Reply::text("oauth_token=rt&oauth_token_secret=rs"))
      .on_post("/oauth/access_token",
               Reply::text("oauth_token=1-at&oauth_token_secret=as&screen_name=alice"))
      .on_get("/2/users/me", Reply::error(503, "busy"));
}

class AuthorizeCommand : public ::testing::Test {
 protected:
  AuthorizeCommand() {
    ::mkdir(dir_.file("bin").c_str(), 0700);
    env_.set("PATH", dir_.file("bin"));  // no browser opener at all
    env_.set("HOME", dir_.path());
    for (const char* name :
         {"QUIB_AUTHORIZE_API_KEY", "QUIB_AUTHORIZE_API_SECRET", "QUIB_AUTHORIZE_PIN"}) {
      env_.set(name, std::nullopt);
    }
  }

  int run(const std::vector<std::string>& argv, const std::string& input) {
    StringInputStream in(input);
    Console console{out_, err_, in};
    return run_vell(argv, fake_.bases(), console);
  }

  testing::TempDir dir_;
  testing::EnvGuard env_;
  testing::FakeService fake_;
  std::string settings_ = dir_.file("settings.yml");
  StringOutputStream out_;
  StringOutputStream err_;
};

TEST_F(AuthorizeCommand, AddsTheFirstAccountWithoutActiveCredentials) {
  answer_every_step(fake_);
  const int status = run({"vell", "--profile", settings_, "authorize", "--display-uri"},
                         "\nkey\nsecret\n\n1234\n");
  EXPECT_EQ(err_.text(), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out_.text(), shown_with_display_uri(fake_.url()));
  auto data = load_rc(settings_);
  ASSERT_TRUE(data);
  EXPECT_EQ(testing::dump_rc(*data),
            "active=[alice|key] alice{key=alice/key/secret/1-at/as/<none>}");
  EXPECT_EQ(testing::file_mode(settings_), 0600u);
}

TEST_F(AuthorizeCommand, FailuresAreReportedWholeWithStatusOne) {
  fake_.on_post("/oauth/request_token", Reply::error(401, "Could not authenticate you."));
  const int status = run({"vell", "--profile", settings_, "authorize", "-d"}, "");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err_.text(), "vell: HTTP status error code: 401 Unauthorized\n");
  EXPECT_TRUE(out_.text().ends_with("Enter your API key: Enter your API secret: ")) << out_.text();
  EXPECT_FALSE(::access(settings_.c_str(), F_OK) == 0);
}

// The built program, with its own service addresses: it is stopped before
// any request by an answer that is not UTF-8.
TEST(AuthorizeBinary, PromptsOnStandardOutputAndReportsABadAnswer) {
  testing::TempDir dir;
  ::mkdir(dir.file("bin").c_str(), 0700);
  testing::ProcessRun run;
  run.argv = {"vell", "--profile", dir.file(".vellrc"), "authorize", "-d"};
  run.env = {
      {"PATH", dir.file("bin")}, {"HOME", dir.path()}, {"QUIB_AUTHORIZE_API_KEY", std::nullopt}};
  run.input = "\n\xFFkey\n";
  const testing::ProcessResult result = testing::run_process(run);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, std::string(kWelcome) +
                            "Open: https://developer.x.com/en/portal/projects-and-apps\n"
                            "Enter your API key: ");
  EXPECT_EQ(result.err, "vell: I/O error: stream did not contain valid UTF-8\n");
  EXPECT_FALSE(::access(dir.file(".vellrc").c_str(), F_OK) == 0);
}

// A standard input left non-blocking (a terminal shares one open file among
// the three descriptors, so one left non-blocking by another program is the
// input too), with every answer typed only once its question is shown: each
// read finds nothing yet, and waits for the answer.
TEST(AuthorizeBinary, ANonBlockingInputWaitsForEachAnswer) {
  testing::FakeService fake;
  answer_every_step(fake);
  testing::TempDir dir;
  ::mkdir(dir.file("bin").c_str(), 0700);
  const std::string settings = dir.file(".vellrc");
  testing::ProcessRun run;
  run.program = testing::vell_loopback_binary();
  run.argv = {"vell", "--profile", settings, "authorize", "--display-uri"};
  run.env = {{"VELL_LOOPBACK_BASE", fake.url()},
             {"PATH", dir.file("bin")},
             {"HOME", dir.path()},
             {"QUIB_AUTHORIZE_API_KEY", std::nullopt},
             {"QUIB_AUTHORIZE_API_SECRET", std::nullopt},
             {"QUIB_AUTHORIZE_PIN", std::nullopt}};
  run.nonblocking_stdin = true;
  run.typed = {{"Developer site. ", "\n"},
               {"API key: ", "key\n"},
               {"API secret: ", "secret\n"},
               {"authorization page. ", "\n"},
               {"PIN: ", "1234\n"}};
  const testing::ProcessResult result = testing::run_process(run);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, shown_with_display_uri(fake.url()));
  auto data = load_rc(settings);
  ASSERT_TRUE(data);
  EXPECT_EQ(testing::dump_rc(*data),
            "active=[alice|key] alice{key=alice/key/secret/1-at/as/<none>}");
}

// The opener shares with the program only its three standard descriptors:
// not the connections of the token requests before the authorization page,
// nor the signals that the program ignores from its start, nor a descriptor
// that the program was started with, even one above its current limit of
// open files (a parent may lower the limit after opening it).
TEST(AuthorizeBinary, TheBrowserOpenerStartsClean) {
  testing::FakeService fake;
  answer_every_step(fake);
  testing::TempDir dir;
  ::mkdir(dir.file("bin").c_str(), 0700);
  ASSERT_EQ(::symlink(VELL_OPENER_PROBE_PROGRAM, dir.file("bin/xdg-open").c_str()), 0);
  const std::string report = dir.file("opened");
  struct Start {
    const char* name;
    std::string shell;  // run by bash before it becomes the program; empty: started directly
  };
  const Start starts[] = {
      {"started directly", ""},
      {"descriptor 3000 open, limit 1024", "exec 3000</dev/null; ulimit -Sn 1024"},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    if (!start.shell.empty() && ::access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no /bin/bash";
    ::unlink(report.c_str());
    ::unlink(dir.file(".vellrc").c_str());
    testing::ProcessRun run;
    run.program = testing::vell_loopback_binary();
    run.argv = {"vell", "--profile", dir.file(".vellrc"), "authorize"};
    if (!start.shell.empty()) {
      run.argv.front() = *run.program;
      run.argv.insert(run.argv.begin(), {"bash", "-c", start.shell + "; exec \"$0\" \"$@\""});
      run.program = "/bin/bash";
    }
    run.env = {{"VELL_LOOPBACK_BASE", fake.url()},
               {"VELL_OPENER_REPORT", report},
               {"PATH", dir.file("bin")},
               {"HOME", dir.path()},
               {"QUIB_AUTHORIZE_API_KEY", std::nullopt},
               {"QUIB_AUTHORIZE_API_SECRET", std::nullopt},
               {"QUIB_AUTHORIZE_PIN", std::nullopt}};
    run.input = "\nkey\nsecret\n\n1234\n";
    const testing::ProcessResult result = testing::run_process(run);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(testing::read_text_file(report),
              fake.url() + "/en/portal/projects-and-apps: ignored none; open none\n" + fake.url() +
                  "/oauth/authorize?oauth_token=rt: ignored none; open none\n");
  }
}

}  // namespace
}  // namespace vell
