#include "api/run_context.h"

#include "api/http_backend.h"
#include "api/run_credentials.h"
#include "runner/run_command.h"
#include "settings/rc_file.h"

namespace vell {

Expected<int, CliError> run_remote_command(const std::vector<std::string>& command_path,
                                           const ParsedOptions& options,
                                           const std::vector<std::string>& args,
                                           const std::string& settings_path,
                                           const ServiceBases& bases, Console& console,
                                           const Clock& clock) {
  auto settings = load_rc(settings_path);
  if (!settings) return Unexpected<CliError>(std::move(settings).error());

  std::optional<Credentials> credentials = find_active_credentials(*settings);
  if (!credentials) {
    const bool authorize = command_path == std::vector<std::string>{"authorize"};
    const bool first_whoami = command_path == std::vector<std::string>{"whoami"} &&
                              !settings->configuration.default_profile.has_value();
    if (!authorize && !first_whoami) {
      return Unexpected<CliError>(ApiError::no_active_credentials());
    }
    credentials = Credentials{};
  }
  std::optional<std::string> bearer_token = choose_bearer_token(credentials->bearer_token);

  auto backend = HttpBackend::open(
      bases, AccountTokens{credentials->consumer_key, credentials->consumer_secret,
                           credentials->token, credentials->secret, std::move(bearer_token)});
  if (!backend) return Unexpected<CliError>(std::move(backend).error());
  return run_command(command_path, options, args, settings_path, *backend, bases, console, clock);
}

}  // namespace vell
