#include "commands/authorize_flow.h"

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>
#include <string_view>
#include <vector>

#include "api/pin_flow.h"
#include "commands/prompts.h"
#include "output/terminal_text.h"
#include "settings/profiles.h"
#include "settings/rc_file.h"

extern char** environ;

namespace vell {

namespace {

// The user name of a new account when the service names none.
constexpr std::string_view kFallbackUsername = "authorized_user";

constexpr std::string_view kReturningIntroduction =
    "It looks like you've already registered an application with Twitter.\n"
    "To authorize a new account, follow the same app-key flow.\n";

constexpr std::string_view kWelcome =
    "Welcome! Before you can use quib, you'll first need to register an\n"
    "application with Twitter. Just follow the steps below:\n"
    "  1. Sign in to the Twitter Developer site and create an app.\n"
    "  2. Set your app permissions to read and write.\n"
    "  3. Copy your API key and API secret and paste them below.\n";

constexpr std::string_view kBeforeAuthorizationPage =
    "\n"
    "In a moment, you will be directed to the Twitter app authorization page.\n"
    "Sign in, authorize the app, and copy the PIN.\n"
    "\n";

// The signals that this program ignores (SIGPIPE and SIGXFSZ, from the
// start) or handles (a stream's stop, a secret prompt's echo): the opener
// starts with each at its default action. An ignored signal would stay
// ignored across the exec; a handled one is reset by it all the same.
constexpr int kSignalsOfOurs[] = {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// One past the highest descriptor number this process can hold.
int descriptor_bound() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, INT_MAX));
  }
  const long open_max = ::sysconf(_SC_OPEN_MAX);
  return open_max > 0 ? static_cast<int>(std::min<long>(open_max, INT_MAX)) : 65536;
}

// The open descriptors above standard error: the HTTP clients' sockets and
// whatever the program was started with. POSIX has no way to list them, so
// they are found by asking poll(2) about every number in turn, a batch at a
// time; a number that is not open comes back as POLLNVAL. A descriptor that
// lies above the current limit (the parent lowered it after opening one)
// is not found this way.
std::vector<int> descriptors_above_standard() {
  std::vector<int> open;
  const int bound = descriptor_bound();
  constexpr int kBatch = 1024;
  pollfd batch[kBatch];
  for (int first = STDERR_FILENO + 1; first < bound; first += kBatch) {
    const int count = std::min(kBatch, bound - first);
    for (int i = 0; i < count; ++i) batch[i] = pollfd{first + i, 0, 0};
    while (::poll(batch, static_cast<nfds_t>(count), 0) < 0) {
      if (errno != EINTR) return open;
    }
    for (int i = 0; i < count; ++i) {
      if ((batch[i].revents & POLLNVAL) == 0) open.push_back(batch[i].fd);
    }
  }
  return open;
}

// Has the child close every descriptor above standard error, whatever its
// number, where the C library offers that (glibc 2.34 on); false elsewhere.
bool close_all_above_standard(posix_spawn_file_actions_t& actions) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  return ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
#else
  (void)actions;
  return false;
#endif
}

// Whether xdg-open ran and exited with status 0. It shares only the three
// standard descriptors and the environment with this process.
bool run_opener(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  if (!close_all_above_standard(actions)) {
    for (int descriptor : descriptors_above_standard()) {
      (void)::posix_spawn_file_actions_addclose(&actions, descriptor);
    }
  }
  posix_spawnattr_t attributes;
  if (::posix_spawnattr_init(&attributes) != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal_number : kSignalsOfOurs) sigaddset(&defaults, signal_number);
  (void)::posix_spawnattr_setsigdefault(&attributes, &defaults);
  (void)::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return false;
  int status = 0;
  for (;;) {
    if (::waitpid(child, &status, 0) == child) break;
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Unlike the other commands, the flow stops when its own output fails; it
// flushes each text, so that a failure shows at the text that met it.
Expected<void, CliError> say(OutputStream& out, std::string_view text) {
  if (auto written = out.write(text); !written) return Unexpected<CliError>(written.error());
  if (auto flushed = out.flush(); !flushed) return Unexpected<CliError>(flushed.error());
  return {};
}

// The answer to a prompt that the environment may give instead. The prompt
// is shown and a line read in every case; a non-blank variable wins.
Expected<std::string, CliError> answer_of(const char* variable, Console& console,
                                          std::string_view prompt, bool secret) {
  std::optional<std::string> preset = env_non_blank(environment_text(variable));
  auto typed = secret ? prompt_secret_line(console.out, console.in, prompt)
                      : prompt_line(console.out, console.in, prompt);
  if (!typed) return Unexpected(std::move(typed).error());
  return preset ? std::move(*preset) : std::move(*typed);
}

}  // namespace

void open_url(std::string_view url, bool display_only, OutputStream& out, OutputStream& err) {
  // The page's address holds the service's token: shown as one escaped line.
  const std::string line = "Open: " + terminal_line(url) + "\n";
  if (display_only) {
    (void)out.write(line);
    return;
  }
  if (!run_opener(std::string(url))) (void)err.write(line);
}

Expected<void, CliError> authorize_account(const RcData& settings, const std::string& settings_path,
                                           bool display_uri, const ServiceBases& bases,
                                           Console& console) {
  auto step = say(console.out, settings.profiles.empty() ? kWelcome : kReturningIntroduction);
  if (step) step = say(console.out, "\n");
  if (!step) return step;
  if (auto pressed =
          prompt_line(console.out, console.in, "Press [Enter] to open the Twitter Developer site.");
      !pressed) {
    return Unexpected(std::move(pressed).error());
  }
  if (auto said = say(console.out, "\n"); !said) return said;
  open_url(developer_portal_page(bases), display_uri, console.out, console.err);

  auto api_key = answer_of("QUIB_AUTHORIZE_API_KEY", console, "Enter your API key:", false);
  if (!api_key) return Unexpected(std::move(api_key).error());
  auto api_secret = answer_of("QUIB_AUTHORIZE_API_SECRET", console, "Enter your API secret:", true);
  if (!api_secret) return Unexpected(std::move(api_secret).error());

  auto request_token = fetch_request_token(bases.api, *api_key, *api_secret);
  if (!request_token) return Unexpected(std::move(request_token).error());
  const std::string page = authorization_page(bases.api, request_token->oauth_token);

  if (auto said = say(console.out, kBeforeAuthorizationPage); !said) return said;
  if (auto pressed = prompt_line(console.out, console.in,
                                 "Press [Enter] to open the Twitter app authorization page.");
      !pressed) {
    return Unexpected(std::move(pressed).error());
  }
  if (auto said = say(console.out, "\n"); !said) return said;
  open_url(page, display_uri, console.out, console.err);

  auto pin = answer_of("QUIB_AUTHORIZE_PIN", console, "Enter the supplied PIN:", false);
  if (!pin) return Unexpected(std::move(pin).error());
  auto access = fetch_access_token(bases.api, *api_key, *api_secret, *request_token, *pin);
  if (!access) return Unexpected(std::move(access).error());

  std::optional<std::string> username =
      fetch_verified_username(bases.api, Token{*api_key, *api_secret},
                              Token{access->oauth_token, access->oauth_token_secret});
  if (!username) username = access->screen_name;
  if (!username) username = std::string(kFallbackUsername);

  // The settings are loaded again under the file's lock for the store, so
  // that what other runs saved during the prompts and requests is kept.
  // The name is stored exactly as given, and an exact name wins over
  // profiles that differ from it only in letter case.
  auto stored = update_rc(settings_path, [&](RcData& data) -> Expected<void, RcError> {
    upsert_credentials(data, *username, *api_key,
                       Credentials{*username, *api_key, *api_secret, access->oauth_token,
                                   access->oauth_token_secret, std::nullopt});
    auto active = set_active_profile(data, *username, *api_key);
    if (!active) return Unexpected(std::move(active).error());
    return {};
  });
  if (!stored) return Unexpected<CliError>(std::move(stored).error());
  return say(console.out, "Authorization successful.\n");
}

}  // namespace vell
