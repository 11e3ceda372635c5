/*
 * Looks up the row of a command path and calls its body after the preparation that the row's needs
 * ask for. Settings, account and backend are locals of one call, and the context handed to the
 * body points at that backend, so both last until the body returns. Every body's result goes
 * through the same last step, which settles output errors; a failure found before the body returns
 * straight away.
 */
#include "runner/run_command.h"

#include <optional>

#include "commands/option_values.h"
#include "runner/command_index.h"
#include "runner/run_context.h"
#include "settings/profiles.h"
#include "settings/rc_file.h"

namespace vell {
namespace {

// Only too few arguments are refused: with a minimum of 2, one argument gives MissingArgument with
// the joined path and 2, while three pass.
Expected<void, CliError> check_minimum(const CommandRow& row, const std::vector<std::string>& path,
                                       const ParsedOptions& options,
                                       const std::vector<std::string>& args) {
  const std::uint64_t minimum = required_arguments(row, options);
  if (args.size() < minimum)
    return Unexpected<CliError>(MissingArgument{join_words(path), minimum});
  return {};
}

// A command that succeeded has its output flushed; a write that failed on
// the way (other than to a reader that went away) is the run's error, even
// where the command went on past it. Else the process may end here, before
// its backend and settings are taken apart (Console::end_process).
Expected<int, CliError> finished(Console& console, Expected<int, CliError> status) {
  // The body's own error wins; the output is not checked then, so a write failure cannot replace
  // it.
  if (!status) return status;
  if (auto output = finish_output(console.out); !output) {
    return Unexpected<CliError>(std::move(output).error());
  }
  if (console.end_process != nullptr) console.end_process(console, *status);
  return status;
}

}  // namespace

Expected<int, CliError> run_command(const std::vector<std::string>& command_path,
                                    const ParsedOptions& options,
                                    const std::vector<std::string>& args,
                                    const std::string& settings_path, const ServiceBases& bases,
                                    Console& console, const Clock& clock,
                                    HttpBackend* kept_backend) {
  const CommandRow* row = find_command(command_path);
  // A path without a row counts as needing the backend, so settings and account errors come before
  // its unsupported-path answer. It also means that row is not null wherever needs has another
  // value, which the dereferences below rely on.
  const Needs needs = row != nullptr ? row->needs : Needs::Backend;

  RcData settings;
  if (needs != Needs::Backend) {
    if (auto checked = check_minimum(*row, command_path, options, args); !checked) {
      return Unexpected(std::move(checked).error());
    }
  }
  if (needs != Needs::Nothing) {
    auto loaded = load_rc(settings_path);
    if (!loaded) return Unexpected<CliError>(std::move(loaded).error());
    settings = std::move(loaded).value();
  }
  const std::string active_user = active_user_name(settings);
  CommandContext context{command_path, options, args,    settings, settings_path,
                         active_user,  bases,   console, clock,    nullptr};
  if (needs != Needs::Backend) return finished(console, row->body(context));

  const std::optional<ActiveAccount> account = find_active_account(settings);
  const bool signs = account && account->exact;
  // The flag alone is not enough: a default profile that is set but not matched exactly still
  // stops the command.
  const bool goes_on_without = row != nullptr && (row->flags & kRunsWithoutAccount) != 0 &&
                               !settings.configuration.default_profile.has_value();
  if (!signs && !goes_on_without) {
    return Unexpected<CliError>(ApiError::no_active_credentials());
  }
  // Must stay ahead of the argument check, which dereferences row.
  if (row == nullptr) return answer_unsupported_path(command_path, console.err);
  if (auto checked = check_minimum(*row, command_path, options, args); !checked) {
    return Unexpected(std::move(checked).error());
  }

  // Declared outside the block below because context.http points into it while the body runs.
  std::optional<HttpBackend> built;
  context.http = kept_backend;
  // Without a signing account or a kept backend, http stays null, and the body has to cope with
  // that.
  if (context.http == nullptr && signs) {
    auto opened = open_run_backend(bases, *account->credentials);
    if (!opened) return Unexpected<CliError>(std::move(opened).error());
    built.emplace(std::move(opened).value());
    context.http = &*built;
  }
  return finished(console, row->body(context));
}

}  // namespace vell
