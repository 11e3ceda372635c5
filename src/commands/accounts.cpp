// The account commands: `accounts`, `set active`, `delete account` and
// `authorize`. The listing shows the settings as the run loaded them; the
// edits are made to the run's settings path.
#include <optional>

#include "commands/authorize_flow.h"
#include "commands/command_rows.h"
#include "output/terminal_text.h"
#include "settings/profiles.h"
#include "settings/rc_file.h"

namespace vell {

namespace {

struct AccountChoice {
  std::string name;
  std::optional<std::string> consumer_key;
};

// The name and the optional key of `set active` and `delete account`;
// arguments after the second are ignored.
AccountChoice account_choice(const std::vector<std::string>& args) {
  return AccountChoice{args[0], args.size() >= 2 ? std::optional(args[1]) : std::nullopt};
}

// Every profile and its keys in byte order, the active entry marked.
Expected<int, CliError> list_accounts(CommandContext& context) {
  OutputStream& out = context.console.out;
  const std::optional<ActiveAccount> active = find_active_account(context.settings);
  for (const auto& [name, keys] : context.settings.profiles) {
    (void)out.write(terminal_line(name) + "\n");
    for (const auto& [key, credentials] : keys) {
      const bool is_active = active && active->key.first == name && active->key.second == key;
      (void)out.write("  " + terminal_line(key) + (is_active ? " (active)\n" : "\n"));
    }
  }
  return 0;
}

// The edits reload the settings under the settings file's lock (update_rc),
// not the run's copy, so that edits made meanwhile by other runs are kept.
Expected<int, CliError> set_active_account(CommandContext& context) {
  const AccountChoice choice = account_choice(context.args);
  std::string username;
  auto updated = update_rc(context.settings_path, [&](RcData& data) -> Expected<void, RcError> {
    auto active = set_active_profile(data, choice.name, choice.consumer_key);
    if (!active) return Unexpected(std::move(active).error());
    username = std::move(*active);
    return {};
  });
  if (!updated) return Unexpected(std::move(updated).error());
  (void)context.console.out.write("Active account has been updated to " + terminal_line(username) +
                                  ".\n");
  return 0;
}

Expected<int, CliError> delete_account(CommandContext& context) {
  const AccountChoice choice = account_choice(context.args);
  auto updated = update_rc(context.settings_path, [&](RcData& data) {
    return remove_credentials(data, choice.name, choice.consumer_key);
  });
  if (!updated) return Unexpected(std::move(updated).error());
  return 0;
}

// The PIN flow, with its own requests; positional arguments are ignored.
Expected<int, CliError> authorize(CommandContext& context) {
  auto done = authorize_account(context.settings, context.settings_path,
                                context.options.flag(kDisplayUri), context.bases, context.console);
  if (!done) return Unexpected(std::move(done).error());
  return 0;
}

constexpr CommandRow kRows[] = {
    {.word = "accounts", .minimum = 0, .body = list_accounts, .needs = Needs::Settings},
    {.group = "set",
     .word = "active",
     .minimum = 1,
     .body = set_active_account,
     .needs = Needs::Settings},
    {.group = "delete",
     .word = "account",
     .minimum = 1,
     .body = delete_account,
     .needs = Needs::Settings},
    {.word = "authorize", .minimum = 0, .body = authorize, .needs = Needs::Settings},
};

}  // namespace

std::span<const CommandRow> account_commands() { return kRows; }

}  // namespace vell
