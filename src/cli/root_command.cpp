#include "cli/root_command.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "cli/argument_marks.h"
#include "core/utf8.h"

namespace vell {

namespace {

constexpr const char* kGlobalGroup = "Global options";

std::string upper_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// CLI11's name list: "-s,--long,--long_alias".
std::string option_names(const OptionSpec& option_spec) {
  std::string names;
  if (option_spec.short_name) {
    names = "-";
    append_utf8(names, *option_spec.short_name);
    names += ",";
  }
  const std::string long_name = long_option_name(option_spec.name);
  names += "--" + long_name;
  if (long_name != option_spec.name) names += ",--" + option_spec.name;
  return names;
}

// Adds the option to `owner`: long name with '-' for '_' (the script name as
// a visible alias when it differs), its short letter, and for a value
// option its possible values, value name and shown default. Global options
// are listed under their own heading. Returns nullptr when CLI11 refuses it.
CLI::Option* option_to_arg(CLI::App& owner, const OptionSpec& option_spec, bool global) {
  try {
    CLI::Option* option = nullptr;
    if (option_spec.takes_value) {
      option = owner.add_option(option_names(option_spec));
      option->expected(1);
      option->transform(unmark_option_value, "");
      if (!option_spec.enum_values.empty()) option->check(CLI::IsMember(option_spec.enum_values));
      option->type_name(option_spec.banner ? *option_spec.banner : upper_case(option_spec.name));
      if (option_spec.default_value) option->default_str(*option_spec.default_value);
    } else {
      option = owner.add_flag(option_names(option_spec));
      // `--csv=false` and the like are refused rather than read as values.
      option->disable_flag_override();
    }
    if (global) option->group(kGlobalGroup);
    return option;
  } catch (const CLI::Error&) {
    return nullptr;
  }
}

// Adds the command with its aliases, and (now or on entry) its options and
// either its subcommands or the positional list `args`. Returns nullptr
// when CLI11 refuses its name.
CLI::App* command_to_cli(CLI::App& parent, const CommandSpec& command, Completion completion);

// The command's options, then its subcommands or else its `args`.
void complete_command(CLI::App& app, const CommandSpec& command, Completion completion) {
  for (const OptionSpec& option : command.options) option_to_arg(app, option, false);
  if (!command.children.empty()) {
    // One subcommand at most, so that a positional word equal to a command
    // name (`vell follow list`) stays a positional of the chosen command.
    app.require_subcommand(0, 1);
    for (const CommandSpec& child : command.children) command_to_cli(app, child, completion);
    return;
  }
  app.add_option("args")
      ->type_name("ARGS")
      ->expected(static_cast<int>(std::min<std::size_t>(command.required_args, INT_MAX)), -1)
      // Needed for a list longer than its minimum; the argument marks keep
      // CLI11 from splitting values shaped like [a,b].
      ->allow_extra_args(true)
      ->transform(unmark_value, "");
}

CLI::App* command_to_cli(CLI::App& parent, const CommandSpec& command, Completion completion) {
  CLI::App* app = nullptr;
  try {
    app = parent.add_subcommand(command.word, command.description);
  } catch (const CLI::Error&) {
    return nullptr;
  }
  // Global options typed after the command words reach the root.
  app->fallthrough();
  for (const std::string& alias : command.aliases) {
    if (alias.empty() || alias.front() == '-') continue;
    try {
      app->alias(alias);
    } catch (const CLI::Error&) {
    }
  }
  if (completion == Completion::Now) {
    complete_command(*app, command, completion);
  } else {
    // CLI11 runs this as the parse enters the command, before its words.
    app->preparse_callback(
        [app, &command](std::size_t) { complete_command(*app, command, Completion::OnEntry); });
  }
  return app;
}

}  // namespace

std::string long_option_name(const std::string& script_name) {
  std::string name = script_name;
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

RootCommand build_root_command(const std::vector<OptionSpec>& class_options,
                               const std::vector<CommandSpec>& commands,
                               const std::vector<std::string>& version_aliases,
                               const std::string& program_name, Completion completion) {
  RootCommand root;
  root.app = std::make_unique<CLI::App>("", program_name);
  root.app->require_subcommand(0, 1);
  for (const OptionSpec& option : class_options) option_to_arg(*root.app, option, true);
  const bool wants_version_flag =
      std::any_of(version_aliases.begin(), version_aliases.end(),
                  [](const std::string& alias) { return alias == "--version" || alias == "-v"; });
  if (wants_version_flag) {
    try {
      root.version_flag = root.app->add_flag("-v,--version");
      root.version_flag->description("Show version");
      root.version_flag->disable_flag_override();
      root.version_flag->group(kGlobalGroup);
    } catch (const CLI::Error&) {
      root.version_flag = nullptr;
    }
  }
  for (const CommandSpec& command : commands) command_to_cli(*root.app, command, completion);
  return root;
}

}  // namespace vell
