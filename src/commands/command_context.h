// A command as the runner sees it: its row in the command index, the body
// that serves it, and the context the body is given.
//
// Each command file (posts.cpp, timelines.cpp, ...) keeps its bodies in an
// anonymous namespace and exports one function returning its rows, declared
// in commands/command_rows.h; the runner joins the rows of every file into
// the index (runner/command_index.cpp). Adding a command takes:
//
// - its declaration in the command script of its class (scripts/cli.rb for
//   a top-level command, scripts/delete.rb, list.rb, ... for the groups): a
//   `desc` line with its usage and help text, one `method_option` line per
//   option, and the `def` line that completes it (a `map` line below it adds
//   aliases). These lines build its command line: the word, the aliases, the
//   options, the help and the parser's argument minimum;
// - one body and one row in the command file of its resource, as
//   `mentions` has them in timelines.cpp:
//
//   namespace {
//   ...
//   Expected<int, CliError> print_timeline(CommandContext& context, TimelineSource source) {
//     const std::uint64_t limit = number_option(context.options).value_or(kDefaultLimit);
//     auto posts = read_timeline(context, source, user_argument(context), limit);
//     if (!posts) return Unexpected(std::move(posts).error());
//     print_tweets(*posts, read_print_format(context.options), context.console.out,
//                  context.clock);
//     return 0;
//   }
//   ...
//   // `mentions`: posts mentioning the authenticated user (signed).
//   Expected<int, CliError> mentions(CommandContext& context) {
//     return print_timeline(context, TimelineSource::Mentions);
//   }
//   ...
//   constexpr CommandRow kRows[] = {
//       {.word = "timeline", .minimum = 0, .body = timeline},
//       {.word = "mentions", .minimum = 0, .body = mentions},
//       ...
//   };
//
//   }  // namespace
//
//   std::span<const CommandRow> timeline_commands() { return kRows; }
//
// - its row in the table of the whole command set that the scripts must
//   yield (tests/command_set_test.cpp, typed by hand), and the count of
//   paths in the index (runner/command_index.h, tests/runner_test.cpp);
// - its cases in the case table of its resource's tests
//   (tests/<resource>_commands_test.cpp, rows of support/command_cases.h):
//   the words typed, the fake service's answers, and what the run must send,
//   print and return.
//
// Options are read only through commands/option_values.h (a print format, a
// listing order, page options) and the typed names of cli/option_names.h.
//
// Before a body runs, the runner has done, in this order: for a row that needs
// the backend, loaded the settings (an RcError ends the run) and found the
// active account ("No active credentials found in profile" without one);
// checked the argument minimum (MissingArgument); built the backend. For a
// row that needs only the settings the minimum is checked before the file is
// read; a row that needs nothing never reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/http_backend.h"
#include "api/service_bases.h"
#include "cli/parsed_options.h"
#include "commands/cli_error.h"
#include "core/console.h"
#include "core/expected.h"
#include "output/clock.h"
#include "output/terminal_text.h"
#include "settings/rc_data.h"

namespace vell {

// What the runner prepares before the body runs.
enum class Needs {
  Nothing,   // ruler, version: the settings file is never read
  Settings,  // the account commands and `authorize`: the settings, no account, no backend
  Backend,   // every remote command: the settings, the active account and the backend
};

struct CommandContext {
  const std::vector<std::string>& path;  // the command words, as matched
  const ParsedOptions& options;          // read through commands/option_values.h
  const std::vector<std::string>& args;  // at least the row's minimum
  const RcData& settings;                // as loaded once for the run; empty for Needs::Nothing
  const std::string& settings_path;      // where a body that edits the settings saves them
  const std::string& active_user;        // printed after "@" in confirmations; "unknown"
  const ServiceBases& bases;
  Console& console;
  const Clock& clock;  // the printers' now
  HttpBackend* http;   // the run's backend (Needs::Backend with an account), else nullptr

  // The run's backend; only for rows that need it.
  HttpBackend& backend() const { return *http; }
  // The active user name as a confirmation shows it: the settings file's
  // text, escaped as one terminal line.
  std::string shown_active_user() const { return terminal_line(active_user); }
};

// A command body: the exit status (0, or 1 for a negative yes/no answer) or
// the error that stopped it.
using CommandBody = Expected<int, CliError> (*)(CommandContext& context);

// The exceptions a row may carry, as bits of CommandRow::flags.
using CommandFlags = unsigned;
// `update`: an attached file stands in for the message, so no argument is needed.
inline constexpr CommandFlags kFileWaivesMinimum = 1U << 0;
// `whoami`: reaches its body when the settings name no account.
inline constexpr CommandFlags kRunsWithoutAccount = 1U << 1;

// One command of the index, written with designated initializers:
//   {.group = "set", .word = "active", .minimum = 1, .body = set_active_account,
//    .needs = Needs::Settings}
struct CommandRow {
  std::string_view group = {};  // "delete", "list", "search", "set", "stream"; "" for one word
  std::string_view word;
  std::uint64_t minimum = 0;  // the fewest positional arguments
  CommandBody body = nullptr;
  Needs needs = Needs::Backend;
  CommandFlags flags = 0;  // kFileWaivesMinimum, kRunsWithoutAccount
};

// The answer to a command path that no row serves: the message on
// `err` ("Unsupported command path '{words}'. ...", the words shown as one
// escaped line), then status 2.
int answer_unsupported_path(std::span<const std::string> path, OutputStream& err);

}  // namespace vell
