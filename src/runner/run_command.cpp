#include "runner/run_command.h"

#include "settings/rc_file.h"

namespace vell {
namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

int unsupported(const std::vector<std::string>& command_path, Console& console) {
  (void)console.err.write("Unsupported command path '" + joined(command_path) +
                          "'. If this is a legacy alias, run `vell --help` to inspect available "
                          "commands.\n");
  return 2;
}

}  // namespace

Expected<int, CliError> run_command(const std::vector<std::string>& command_path,
                                    const ParsedOptions& /*options*/,
                                    const std::vector<std::string>& /*args*/,
                                    const std::string& settings_path, HttpBackend& /*backend*/,
                                    const ServiceBases& /*bases*/, Console& console) {
  auto settings = load_rc(settings_path);
  if (!settings) return Unexpected<CliError>(std::move(settings).error());

  if (command_path == std::vector<std::string>{"whoami"} &&
      !settings->configuration.default_profile) {
    (void)console.err.write(
        "You haven't authorized an account, run `vell authorize` to get started.\n");
    return 0;
  }
  return unsupported(command_path, console);
}

}  // namespace vell
