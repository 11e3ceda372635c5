/*
 * Carries out the account commands on the settings file. Each command loads the file anew; the two
 * that change it work on the loaded data and call save_rc only when the change succeeded, so a
 * refused change is never saved. An error from any of these steps is returned at once as a
 * CliError, while the results of writes to the output are ignored.
 */
#include "cli/account_commands.h"

#include <optional>

#include "settings/profiles.h"
#include "settings/rc_file.h"

namespace vell {

namespace {

struct AccountChoice {
  std::string name;
  // Unset when only a name was given, which is not the same as an empty key.
  std::optional<std::string> consumer_key;
};

// The name and the optional key of `set active` and `delete account`;
// arguments after the second are ignored.
Expected<AccountChoice, CliError> account_choice(const std::vector<std::string>& args,
                                                 const char* command) {
  if (args.empty()) return Unexpected<CliError>(MissingArgument{command, 1});
  AccountChoice choice{args[0], std::nullopt};
  if (args.size() >= 2) choice.consumer_key = args[1];
  return choice;
}

}  // namespace

Expected<void, CliError> list_accounts(const std::string& settings_path, OutputStream& out) {
  auto data = load_rc(settings_path);
  if (!data) return Unexpected<CliError>(std::move(data).error());
  std::optional<ProfileKey> active = active_entry(*data);
  for (const auto& [name, keys] : data->profiles) {
    (void)out.write(name + "\n");
    for (const auto& [key, credentials] : keys) {
      // Name and key must both match, so the same key under another name is not marked; without an
      // active entry no line is.
      bool is_active = active && active->first == name && active->second == key;
      (void)out.write("  " + key + (is_active ? " (active)\n" : "\n"));
    }
  }
  return {};
}

Expected<void, CliError> set_active_account(const std::vector<std::string>& args,
                                            const std::string& settings_path, OutputStream& out) {
  auto choice = account_choice(args, "set active");
  if (!choice) return Unexpected(std::move(choice).error());
  auto data = load_rc(settings_path);
  if (!data) return Unexpected<CliError>(std::move(data).error());
  auto username = set_active_profile(*data, choice->name, choice->consumer_key);
  if (!username) return Unexpected<CliError>(std::move(username).error());
  // Saved before the message is written, so that success is reported only after save_rc has
  // succeeded.
  if (auto saved = save_rc(*data, settings_path); !saved)
    return Unexpected<CliError>(std::move(saved).error());
  (void)out.write("Active account has been updated to " + *username + ".\n");
  return {};
}

// The output stream has no name here because a successful delete prints nothing.
Expected<void, CliError> delete_account(const std::vector<std::string>& args,
                                        const std::string& settings_path, OutputStream&) {
  auto choice = account_choice(args, "delete account");
  if (!choice) return Unexpected(std::move(choice).error());
  auto data = load_rc(settings_path);
  if (!data) return Unexpected<CliError>(std::move(data).error());
  if (auto removed = remove_credentials(*data, choice->name, choice->consumer_key); !removed) {
    return Unexpected<CliError>(std::move(removed).error());
  }
  if (auto saved = save_rc(*data, settings_path); !saved)
    return Unexpected<CliError>(std::move(saved).error());
  return {};
}

}  // namespace vell
