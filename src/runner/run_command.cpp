#include "runner/run_command.h"

#include "runner/active_user.h"
#include "runner/command_index.h"
#include "settings/rc_file.h"

namespace vell {
namespace {

int unsupported(const std::vector<std::string>& command_path, Console& console) {
  (void)console.err.write("Unsupported command path '" + path_text(command_path) +
                          "'. If this is a legacy alias, run `vell --help` to inspect available "
                          "commands.\n");
  return 2;
}

}  // namespace

Expected<int, CliError> run_command(const std::vector<std::string>& command_path,
                                    const ParsedOptions& options,
                                    const std::vector<std::string>& args,
                                    const std::string& settings_path, HttpBackend& backend,
                                    const ServiceBases& bases, Console& console,
                                    const Clock& clock) {
  auto settings = load_rc(settings_path);
  if (!settings) return Unexpected<CliError>(std::move(settings).error());
  const std::string active_user = active_user_name(*settings);

  const CommandEntry* entry = find_command(command_path);
  if (entry == nullptr) return unsupported(command_path, console);

  // Until the user commands are served, `whoami` still gives its hint to a
  // run without an active account.
  if (entry->group.empty() && entry->word == "whoami" && !settings->configuration.default_profile) {
    (void)console.err.write(
        "You haven't authorized an account, run `vell authorize` to get started.\n");
    return 0;
  }
  if (entry->body == nullptr) return unsupported(command_path, console);

  const std::uint64_t minimum = required_arguments(*entry, options);
  if (args.size() < minimum) {
    return Unexpected<CliError>(MissingArgument{path_text(command_path), minimum});
  }

  CommandContext context{command_path, options,       args,  backend, *settings,
                         active_user,  settings_path, bases, console, clock};
  return entry->body(context);
}

}  // namespace vell
