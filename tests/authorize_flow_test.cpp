// `vell authorize` end to end against the fake service: the prompts and the
// transcript, the answers given through the environment, the browser opener,
// the choice of the user name and the settings file it leaves behind.
#include "commands/authorize_flow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "runner/run_command.h"
#include "settings/rc_file.h"
#include "support/env_guard.h"
#include "support/fake_service.h"
#include "support/rc_dump.h"
#include "support/temp_dir.h"

namespace vell {
namespace {

using testing::EnvGuard;
using testing::FakeService;
using testing::RecordedRequest;
using testing::Reply;
using testing::TempDir;

// The three requests of a complete run, in the order they are sent. The tests use these paths both
// to script the fake's replies and to count what reached it.
constexpr const char* kRequestPath = "/oauth/request_token";
constexpr const char* kAccessPath = "/oauth/access_token";
constexpr const char* kCheckPath = "/2/users/me";

// Enter, API key, API secret, Enter, PIN.
constexpr const char* kTypedAnswers = "\nkey\nsecret\n\n1234\n";

// The body is sent as given, so names and values in it must already be percent-encoded.
Reply form(std::string body) {
  return Reply::text(std::move(body), 200, "application/x-www-form-urlencoded");
}

// Gives nothing when the parameter is absent, which the tests tell apart from one sent with an
// empty value: the first request must carry no token at all.
std::optional<std::string> header_param(const RecordedRequest& request, const std::string& name) {
  for (const auto& [key, value] : testing::oauth_header_params(request.header("Authorization"))) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Runs the whole flow against scripted replies that succeed by default; a test replaces just the
// reply, input, environment or opener it is about. The settings file does not exist at the start,
// so a test that needs one writes it first.
class AuthorizeFlow : public ::testing::Test {
 protected:
  AuthorizeFlow() {
    // Unset so that values from the machine running the tests cannot take the place of the typed
    // answers.
    env_.set("QUIB_AUTHORIZE_API_KEY", std::nullopt);
    env_.set("QUIB_AUTHORIZE_API_SECRET", std::nullopt);
    env_.set("QUIB_AUTHORIZE_PIN", std::nullopt);
    env_.set("PATH", dir_.file("bin"));  // never the machine's own browser opener
    ::mkdir(dir_.file("bin").c_str(), 0700);
    // The two user names differ on purpose: a stored `alice` proves that the current-user check
    // supplied the name, while `from_access` would show that the access answer did.
    fake_
        .on_post(kRequestPath, form("oauth_token=req-tok&oauth_token_secret=req-sec"
                                    "&oauth_callback_confirmed=true"))
        .on_post(kAccessPath, form("oauth_token=1-acc&oauth_token_secret=acc-sec&user_id=1"
                                   "&screen_name=from_access"))
        .on_get(kCheckPath, Reply::json(R"({"data":{"id":"1","username":"alice"}})"));
  }

  // `authorize` through the runner, which reads the settings file for it.
  Expected<int, CliError> run(const std::string& input, bool display_uri = true) {
    StringInputStream in(input);
    Console console{out_, err_, in};
    return run_with(console, display_uri);
  }
  // Takes the console from the caller, for tests whose output stream has to fail. By default the
  // pages are printed and no opener is started.
  Expected<int, CliError> run_with(Console& console, bool display_uri = true) {
    ParsedOptions options;
    options.set_flag("display-uri", display_uri);
    return run_command({"authorize"}, options, {}, settings_, fake_.bases(), console);
  }

  // A file that cannot be loaded yields a text no test expects, so the comparison fails with a
  // readable message.
  std::string stored() {
    auto data = load_rc(settings_);
    return data ? testing::dump_rc(*data) : "load failed";
  }

  // A fake xdg-open made of the given shell lines.
  void install_opener(const std::string& body, unsigned mode = 0700) {
    // The mode matters to one test: with 0600 the opener exists but cannot be executed.
    testing::write_text_file(dir_.file("bin/xdg-open"), "#!/bin/sh\n" + body + "\n", mode);
  }

  std::string error_text(const Expected<int, CliError>& result) {
    return result ? "no error" : cli_error_text(result.error());
  }

  TempDir dir_;
  EnvGuard env_;
  FakeService fake_;
  // The directory `home` is not created by the fixture, so a first save has to make it. Tests that
  // write this file by hand create the directory themselves.
  std::string settings_ = dir_.file("home/.vellrc");
  // Both streams collect the output of successive runs in one test; clear them before checking the
  // transcript of a later run.
  StringOutputStream out_;
  StringOutputStream err_;
};

TEST_F(AuthorizeFlow, FirstRunPrintsTheWelcomeAndSavesTheAccountAsActive) {
  // Fields in another order, an extra one and encoded characters: the token decodes to `req+tok
  // 1`, which only a real form decoder gets right.
  fake_.on_post(kRequestPath, form("oauth_token_secret=req-sec&oauth_token=req%2Btok+1&x=y"));
  auto result = run(kTypedAnswers);
  ASSERT_TRUE(result) << error_text(result);

  // The decoded token is encoded again for the page address, with the space as `%20` and the plus
  // as `%2B`. Copying the raw text of the answer would leave a `+` there.
  const std::string page = fake_.url() + "/oauth/authorize?oauth_token=req%2Btok%201";
  // Typed answers are not part of the program's output, so two prompts in a row stand on one line.
  // The empty line after the secret prompt is printed by the flow itself.
  EXPECT_EQ(out_.text(),
            "Welcome! Before you can use quib, you'll first need to register an\n"
            "application with Twitter. Just follow the steps below:\n"
            "  1. Sign in to the Twitter Developer site and create an app.\n"
            "  2. Set your app permissions to read and write.\n"
            "  3. Copy your API key and API secret and paste them below.\n"
            "\n"
            "Press [Enter] to open the Twitter Developer site. \n"
            "Open: " +
                fake_.url() +
                "/en/portal/projects-and-apps\n"
                "Enter your API key: Enter your API secret: \n"
                "In a moment, you will be directed to the Twitter app authorization page.\n"
                "Sign in, authorize the app, and copy the PIN.\n"
                "\n"
                "Press [Enter] to open the Twitter app authorization page. \n"
                "Open: " +
                page +
                "\n"
                "Enter the supplied PIN: Authorization successful.\n");
  EXPECT_EQ(err_.text(), "");

  EXPECT_EQ(testing::file_mode(settings_), 0600u);
  EXPECT_EQ(stored(), "active=[alice|key] alice{key=alice/key/secret/1-acc/acc-sec/<none>}");

  // Each request signed with the secrets of its step, carrying its token.
  const auto requests = fake_.requests();
  // The indexing below needs exactly these three, so a wrong count ends the test here.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(fake_.unmatched().empty());
  const RecordedRequest& request_step = requests[0];
  const RecordedRequest& access_step = requests[1];
  const RecordedRequest& check = requests[2];
  // An OAuth 1.0 signature uses the app secret and the token secret of the step. There is no token
  // yet in the first request, so that part is empty; then comes the temporary `req-sec`, and
  // finally `acc-sec`.
  EXPECT_EQ(testing::oauth_problem(request_step, fake_.url(), "secret", ""), "");
  EXPECT_EQ(testing::oauth_problem(access_step, fake_.url(), "secret", "req-sec"), "");
  EXPECT_EQ(testing::oauth_problem(check, fake_.url(), "secret", "acc-sec"), "");
  EXPECT_EQ(header_param(request_step, "oauth_consumer_key"), "key");
  EXPECT_EQ(header_param(request_step, "oauth_token"), std::nullopt);
  // `oob` asks for a PIN to be shown to the user instead of a redirect to a callback address.
  EXPECT_EQ(request_step.body, "oauth_callback=oob");
  // The header carries the token percent-encoded; once decoded it must equal the value that the
  // first answer stood for.
  EXPECT_EQ(header_param(access_step, "oauth_token"), "req+tok 1");
  EXPECT_EQ(access_step.body, "oauth_verifier=1234");
  EXPECT_EQ(check.method + " " + check.target, "GET /2/users/me?user.fields=username");
  EXPECT_EQ(header_param(check, "oauth_token"), "1-acc");
}

TEST_F(AuthorizeFlow, StoredProfilesGetTheShortIntroductionAndAreKept) {
  RcData data;
  data.profiles["bob"];  // a profile without consumer keys still counts
  ASSERT_TRUE(save_rc(data, settings_));

  ASSERT_TRUE(run(kTypedAnswers));
  // Just the start is compared, as the introduction is what depends on stored profiles; the rest
  // matches a first run.
  EXPECT_TRUE(out_.text().starts_with(
      "It looks like you've already registered an application with Twitter.\n"
      "To authorize a new account, follow the same app-key flow.\n"
      "\n"
      "Press [Enter] to open the Twitter Developer site. \n"))
      << out_.text();
  EXPECT_EQ(stored(), "active=[alice|key] alice{key=alice/key/secret/1-acc/acc-sec/<none>} bob{}");
}

TEST_F(AuthorizeFlow, AnswersFromTheEnvironmentWinOverTypedOnesButPromptsStillRead) {
  // The `sent_` fields are what must reach the service, whichever source won.
  struct Case {
    const char* name;
    std::optional<std::string> key, secret, pin;  // the variables
    std::string input;
    std::string sent_key, sent_secret, sent_verifier;
  };
  // A variable of nothing but blanks, Unicode ones included, counts as unset. In the third row the
  // line end goes along with the carriage returns before it, so `sec ret\r\r\n` gives `sec ret`,
  // while the spaces around ` key ` stay. The PIN loses its outer blanks from either source: ` 42
  // ` becomes `42`. Input at its end is no error when the variables hold the answers.
  const std::vector<Case> cases = {
      {"all set, input at its end", "env key", "env/secret", " 42 ", "", "env key", "env/secret",
       "42"},
      {"blank values give way to typed ones", " \t", "\xE3\x80\x80", "", kTypedAnswers, "key",
       "secret", "1234"},
      {"typed values keep inner and trailing blanks; the PIN is trimmed", std::nullopt,
       std::nullopt, std::nullopt, "\n key \r\nsec ret\r\r\n\n\t 12 34 \r\n", " key ", "sec ret",
       "12 34"},
      // The environment wins even though a line is read for each prompt.
      {"typed lines dropped", "env key", std::nullopt, "99", "\ntyped key\nsecret\n\ntyped pin\n",
       "env key", "secret", "99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvGuard env;
    // All three are set or unset in every row, so no value carries over from the row before.
    env.set("QUIB_AUTHORIZE_API_KEY", c.key);
    env.set("QUIB_AUTHORIZE_API_SECRET", c.secret);
    env.set("QUIB_AUTHORIZE_PIN", c.pin);
    // The fake keeps its record across rows, and `requests[0]` must belong to this run. The
    // settings file is not removed, so from the second row on the introduction is the short one.
    fake_.clear_requests();
    out_.clear();
    auto result = run(c.input);
    ASSERT_TRUE(result) << error_text(result);
    // The prompts are shown even when the environment has the answers.
    EXPECT_TRUE(out_.text().find("Enter your API key: Enter your API secret: \n") !=
                std::string::npos);
    EXPECT_TRUE(out_.text().ends_with("Enter the supplied PIN: Authorization successful.\n"));

    const auto requests = fake_.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(header_param(requests[0], "oauth_consumer_key"), c.sent_key);
    // The secret itself is not sent, so checking the signature is how the test learns which secret
    // was used.
    EXPECT_EQ(testing::oauth_problem(requests[0], fake_.url(), c.sent_secret, ""), "");
    EXPECT_EQ(requests[1].form(), (testing::Pairs{{"oauth_verifier", c.sent_verifier}}));
    auto data = load_rc(settings_);
    ASSERT_TRUE(data);
    // Rows add up under alice, one entry per app key. The last row reuses `env key` and must
    // replace the first row's secret `env/secret` with `secret`.
    const Credentials& saved = data->profiles.at("alice").at(c.sent_key);
    EXPECT_EQ(saved.consumer_secret, c.sent_secret);
    EXPECT_EQ(data->configuration.default_profile, (ProfileKey{"alice", c.sent_key}));
  }
}

TEST_F(AuthorizeFlow, FailedTokenStepsLeaveTheSettingsFileAsItWas) {
  struct Case {
    const char* name;
    const char* path;
    Reply reply;
    std::string message;
  };
  // `path` names the step whose reply is swapped. An empty token or secret is treated like a
  // missing one, and the message names both the field and the step.
  const std::vector<Case> cases = {
      {"request token refused", kRequestPath, Reply::error(401, "Could not authenticate you."),
       "HTTP status error code: 401 Unauthorized"},
      {"request token empty", kRequestPath, form("oauth_token=&oauth_token_secret=s"),
       "oauth_token missing from request token response"},
      {"request token secret missing", kRequestPath, form("oauth_token=t"),
       "oauth_token_secret missing from request token response"},
      {"access token refused", kAccessPath, Reply::status_only(599),
       "HTTP status error code: 599 <unknown status code>"},
      {"access token missing", kAccessPath, form("oauth_token_secret=s&screen_name=x"),
       "oauth_token missing from access token response"},
      {"access token secret empty", kAccessPath, form("oauth_token=t&oauth_token_secret="),
       "oauth_token_secret missing from access token response"},
  };
  // Written by hand, not as the program writes it, and with a mode of its own.
  const std::string original =
      "# my accounts\n"
      "configuration:\n"
      "  default_profile: [bob, k]\n"
      "profiles:\n"
      "  bob: {k: {username: bob, consumer_key: k, consumer_secret: cs, token: t, secret: s}}\n";
  ::mkdir(dir_.file("home").c_str(), 0700);
  testing::write_text_file(settings_, original, 0640);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the good replies back before the row's own is set: a later reply for the same path
    // replaces the earlier one, so a failure from the previous row would otherwise linger.
    fake_.on_post(kRequestPath, form("oauth_token=req-tok&oauth_token_secret=req-sec"))
        .on_post(kAccessPath, form("oauth_token=1-acc&oauth_token_secret=acc-sec"));
    fake_.on_post(c.path, c.reply);
    fake_.clear_requests();
    auto result = run(kTypedAnswers);
    ASSERT_FALSE(result);
    ASSERT_TRUE(std::holds_alternative<ApiError>(result.error()));
    EXPECT_EQ(cli_error_text(result.error()), c.message);
    // Comparing the bytes shows that the hand-written comment and layout survive; the mode check
    // below would also catch a file replaced by an equal copy with the usual 0600.
    EXPECT_EQ(testing::read_text_file(settings_), original);
    EXPECT_EQ(testing::file_mode(settings_), 0640u);
    // The user name is looked up after both token steps, so a failure in either must stop the flow
    // before this request.
    EXPECT_EQ(fake_.count("GET", kCheckPath), 0u);
  }
}

TEST_F(AuthorizeFlow, FailuresBeforeTheSaveCreateNoFile) {
  // A refused request token, a prompt that cannot be written, an answer that
  // is not UTF-8, and a settings file that cannot be read.
  fake_.on_post(kRequestPath, Reply::error(401, "no"));
  EXPECT_EQ(error_text(run(kTypedAnswers)), "HTTP status error code: 401 Unauthorized");

  {
    StringOutputStream out;
    out.fail_after(2);  // the introduction and the empty line pass, the first prompt fails
    StringInputStream in(kTypedAnswers);
    Console console{out, err_, in};
    auto cut_short = run_with(console);
    ASSERT_FALSE(cut_short);
    EXPECT_TRUE(std::holds_alternative<IoError>(cut_short.error()));
    // The count has not grown: a prompt that cannot be shown ends the run before anything is sent
    // to the service.
    EXPECT_EQ(fake_.count("POST", kRequestPath), 1u);  // only the refused one above
  }

  // The literal is split since the `c` of `cret` is a hex digit and would be taken into the
  // escape.
  EXPECT_EQ(error_text(run("\nkey\nse\xFF"
                           "cret\n\n1\n")),
            "I/O error: stream did not contain valid UTF-8");
  EXPECT_FALSE(::access(settings_.c_str(), F_OK) == 0);
  // Covers all three runs so far: none got as far as exchanging a PIN.
  EXPECT_EQ(fake_.count("POST", kAccessPath), 0u);

  ::mkdir(dir_.file("home").c_str(), 0700);
  // The file now exists but its list is not closed, so loading it fails.
  testing::write_text_file(settings_, "profiles: [unclosed\n");
  // Drops the transcripts of the earlier runs, so that the last check speaks of the next run
  // alone.
  out_.clear();
  auto malformed = run(kTypedAnswers);
  ASSERT_FALSE(malformed);
  EXPECT_TRUE(std::holds_alternative<RcError>(malformed.error()));
  // The settings are read before the first prompt, so nobody types secrets into a run that could
  // not save them.
  EXPECT_EQ(out_.text(), "");
}

// Holds what is written until flushed, like the program's standard output;
// the flush that would send `refused` fails.
class HeldOutput final : public OutputStream {
 public:
  explicit HeldOutput(std::string refused) : refused_(std::move(refused)) {}

 protected:
  // Accepts everything, so a caller that ignores the result of a flush would not notice the
  // failure.
  Expected<void, IoError> do_write(std::string_view bytes) override {
    held_.append(bytes);
    return {};
  }
  Expected<void, IoError> do_flush() override {
    // Decided before the buffer is emptied. The buffer is dropped on a refusal too, so a later
    // flush does not fail again over the same text.
    const bool refuse = held_.find(refused_) != std::string::npos;
    held_.clear();
    // The error a full disk would give.
    if (refuse) return Unexpected(IoError::from_errno(ENOSPC));
    return {};
  }

 private:
  std::string refused_;
  std::string held_;
};

TEST_F(AuthorizeFlow, ALastMessageThatCannotBeShownIsAnError) {
  // Output that is held back still reports its failure at the message that
  // met it, the last one included; the account is saved by then.
  HeldOutput out("Authorization successful.");
  StringInputStream in(kTypedAnswers);
  Console console{out, err_, in};
  auto result = run_with(console);
  ASSERT_FALSE(result);
  EXPECT_TRUE(std::holds_alternative<IoError>(result.error()));
  // The save comes before the message, so the error returned here does not mean that the account
  // is lost.
  EXPECT_EQ(stored(), "active=[alice|key] alice{key=alice/key/secret/1-acc/acc-sec/<none>}");
}

TEST_F(AuthorizeFlow, UserNameComesFromTheCheckElseTheAccessAnswerElseTheFallback) {
  struct Case {
    const char* name;
    Reply check;
    const char* access;
    std::string stored_as;
  };
  // When `username` is present but not a string, the check's own `screen_name` is not tried: the
  // row with 5 ends at `carol`, not `x`. A failed or unreadable check is no error for the flow, it
  // merely supplies no name. An empty `screen_name` in the access answer does not count and leads
  // to `authorized_user`.
  const std::vector<Case> cases = {
      {"check's username", Reply::json(R"({"data":{"username":"bob","screen_name":"x"}})"),
       "oauth_token=t&oauth_token_secret=s&screen_name=carol", "bob"},
      // An empty name from the check still counts, and the file keeps it.
      {"check's empty username", Reply::json(R"({"data":{"username":"","screen_name":"x"}})"),
       "oauth_token=t&oauth_token_secret=s&screen_name=carol", ""},
      {"check's screen_name", Reply::json(R"({"data":{"screen_name":"dave"}})"),
       "oauth_token=t&oauth_token_secret=s&screen_name=carol", "dave"},
      {"username not a text", Reply::json(R"({"data":{"username":5,"screen_name":"x"}})"),
       "oauth_token=t&oauth_token_secret=s&screen_name=carol", "carol"},
      {"check failed", Reply::error(503, "busy"),
       "oauth_token=t&oauth_token_secret=s&screen_name=carol", "carol"},
      {"check not JSON", Reply::text("<html>"),
       "oauth_token=t&oauth_token_secret=s&screen_name=carol", "carol"},
      {"empty data", Reply::json(R"({"data":{}})"),
       "oauth_token=t&oauth_token_secret=s&screen_name=", "authorized_user"},
      {"nothing anywhere", Reply::status_only(401), "oauth_token=t&oauth_token_secret=s",
       "authorized_user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(settings_.c_str());
    // Replaces both sources of the name for this row; the request token reply stays the fixture's.
    fake_.on_get(kCheckPath, c.check).on_post(kAccessPath, form(c.access));
    ASSERT_TRUE(run(kTypedAnswers));
    EXPECT_EQ(stored(), "active=[" + c.stored_as + "|key] " + c.stored_as + "{key=" + c.stored_as +
                            "/key/secret/t/s/<none>}");
  }
}

TEST_F(AuthorizeFlow, AuthorizingAgainReplacesOrAddsAndTheNewAccountIsActive) {
  RcData data;
  // Values follow the order of the fields: user name, app key, app secret, token, token secret,
  // and the optional last one.
  data.profiles["Alice"]["other-key"] = {"Alice", "other-key", "cs", "t", "s", std::nullopt};
  data.configuration.default_profile = ProfileKey{"Alice", "other-key"};
  ASSERT_TRUE(save_rc(data, settings_));
  // Expected first in every dump below, because upper-case letters sort before lower-case ones in
  // byte order. It must stay unchanged through all three runs.
  const std::string alice_upper = "Alice{other-key=Alice/other-key/cs/t/s/<none>}";

  // The service says "alice": a profile of its own, active although "Alice"
  // sorts first and lacks the key.
  auto result = run(kTypedAnswers);
  ASSERT_TRUE(result) << error_text(result);
  EXPECT_EQ(stored(), "active=[alice|key] " + alice_upper +
                          " alice{key=alice/key/secret/1-acc/acc-sec/<none>}");

  // The same account again: its credentials replaced.
  fake_.on_post(kAccessPath, form("oauth_token=2-acc&oauth_token_secret=new-sec"));
  // Same user and same app key, so the entry is overwritten in place and no second one appears.
  ASSERT_TRUE(run(kTypedAnswers));
  EXPECT_EQ(stored(), "active=[alice|key] " + alice_upper +
                          " alice{key=alice/key/secret/2-acc/new-sec/<none>}");

  // A second app key for the same user: a second entry, now the active one.
  ASSERT_TRUE(run("\nkey2\nsecret2\n\n1\n"));
  // The access reply set above is still in force, which is why key2 gets the tokens of `2-acc` as
  // well. The older entry keeps its own secret.
  EXPECT_EQ(stored(), "active=[alice|key2] " + alice_upper +
                          " alice{key=alice/key/secret/2-acc/new-sec/<none>,"
                          "key2=alice/key2/secret2/2-acc/new-sec/<none>}");
}

TEST_F(AuthorizeFlow, OpensBothPagesWithTheBrowserOpener) {
  const std::string record = dir_.file("opened");
  // The script appends the number of its arguments, then each argument followed by a bar, then a
  // line end. One call therefore leaves `1|address|`, which proves that the address arrives whole
  // as a single argument.
  install_opener("printf '%s|' \"$#\" \"$@\" >> '" + record + "'\nprintf '\\n' >> '" + record +
                 "'");
  ASSERT_TRUE(run(kTypedAnswers, /*display_uri=*/false));
  EXPECT_EQ(testing::read_text_file(record), "1|" + fake_.url() +
                                                 "/en/portal/projects-and-apps|\n"
                                                 "1|" +
                                                 fake_.url() +
                                                 "/oauth/authorize?oauth_token=req-tok|\n");
  // A page that the opener took is not printed as well, on either stream.
  EXPECT_EQ(out_.text().find("Open: "), std::string::npos);
  EXPECT_EQ(err_.text(), "");
}

TEST_F(AuthorizeFlow, PagesGoToStandardErrorWhenTheOpenerFails) {
  struct Case {
    const char* name;
    std::optional<std::string> opener;  // none: no xdg-open on PATH
    unsigned mode = 0700;
  };
  // `$$` is the script's own process id, so the third opener ends by a signal and has no exit
  // code. The last one would exit with 0 if it ran, but mode 0600 keeps it from being started.
  const std::vector<Case> cases = {
      {"no opener", std::nullopt},
      {"opener exits with 1", "exit 1"},
      {"opener killed by a signal", "kill -TERM $$"},
      {"opener not executable", "exit 0", 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(dir_.file("bin/xdg-open").c_str());
    if (c.opener) install_opener(*c.opener, c.mode);
    err_.clear();
    out_.clear();
    ASSERT_TRUE(run(kTypedAnswers, /*display_uri=*/false));
    // Both addresses appear, so the failure at the first page neither ends the flow nor stops it
    // from handling the second. They go to standard error, and the run still succeeds.
    EXPECT_EQ(err_.text(), "Open: " + fake_.url() +
                               "/en/portal/projects-and-apps\n"
                               "Open: " +
                               fake_.url() + "/oauth/authorize?oauth_token=req-tok\n");
    EXPECT_EQ(out_.text().find("Open: "), std::string::npos);
    EXPECT_TRUE(out_.text().ends_with("Authorization successful.\n"));
  }
}

// The flow waits on the user and the service for as long as they take; what
// another run saves meanwhile (here, while the browser opener runs) is kept
// beside the new account, since the store reloads the file.
TEST_F(AuthorizeFlow, TheStoreKeepsWhatAnotherRunSavedMeanwhile) {
  RcData data;
  data.profiles["bob"]["kb"] = {"bob", "kb", "cs", "t", "s", std::nullopt};
  ASSERT_TRUE(save_rc(data, settings_));
  // The same data with carol added goes to a second file, which plays the part of the other run's
  // save; the settings file still holds bob alone when the flow reads it.
  data.profiles["carol"]["kc"] = {"carol", "kc", "cs", "t", "s", std::nullopt};
  const std::string saved_meanwhile = dir_.file("meanwhile");
  ASSERT_TRUE(save_rc(data, saved_meanwhile));
  // `PATH` holds nothing but the fake opener's directory, so `command -p` is needed to find `cp`
  // on the system's default path. The opener runs for both pages, and both copies happen before
  // the flow saves.
  install_opener("command -p cp '" + saved_meanwhile + "' '" + settings_ + "'");

  auto result = run(kTypedAnswers, /*display_uri=*/false);
  ASSERT_TRUE(result) << error_text(result);
  // carol is here only if the file was read again at the save; writing back the data from the
  // start of the run would have lost that profile.
  EXPECT_EQ(stored(),
            "active=[alice|key] alice{key=alice/key/secret/1-acc/acc-sec/<none>} "
            "bob{kb=bob/kb/cs/t/s/<none>} carol{kc=carol/kc/cs/t/s/<none>}");
}

TEST_F(AuthorizeFlow, APageIsShownAsOneEscapedLine) {
  // No opener on PATH: the address goes to standard error; shown only, to
  // standard output. Either way its controls are escaped.
  const std::string page = "https://x.example/?t=\x1b]52;c;eA==\x07\r\nvell: forged";
  // The escape and bell bytes become `\x1b` and `\x07`, and the line break becomes `\r\n` in
  // visible characters. The text after the break therefore stays on the same line and cannot pass
  // for a message of the program.
  const std::string line = "Open: https://x.example/?t=\\x1b]52;c;eA==\\x07\\r\\nvell: forged\n";
  open_url(page, /*display_only=*/false, out_, err_);
  EXPECT_EQ(err_.text(), line);
  EXPECT_EQ(out_.text(), "");
  err_.clear();
  // Display only: the line moves to standard output, and the empty error stream shows that it is
  // not printed twice.
  open_url(page, /*display_only=*/true, out_, err_);
  EXPECT_EQ(out_.text(), line);
  EXPECT_EQ(err_.text(), "");
}

}  // namespace
}  // namespace vell
