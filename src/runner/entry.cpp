#include "runner/entry.h"

#include <variant>

#include "cli/command_line.h"
#include "commands/local.h"
#include "manifest/command_set.h"
#include "output/terminal_text.h"
#include "runner/error_report.h"
#include "runner/run_command.h"
#include "runner/settings_path.h"

namespace vell {

namespace {

// Help goes to standard output with status 0, a usage error to standard
// error with status 2; failed writes change nothing. Help is our own text;
// a usage error quotes the command line, so each of its lines is escaped.
int print_parser_text(const ParserText& text, Console& console) {
  if (text.kind == ParserText::Kind::Help) {
    (void)console.out.write(text.text);
    return 0;
  }
  std::string shown;
  for (const std::string& line : text.lines) shown += terminal_line(line) + "\n";
  (void)console.err.write(shown);
  return 2;
}

// The status of a run that reported no error, once its output is out: a
// write to standard output that failed (other than to a reader that went
// away) makes it a failure after all, with the system's reason.
int ended(int status, const std::vector<std::string>& argv, Console& console) {
  auto output = finish_output(console.out);
  if (!output)
    return report_error(std::move(output).error(), error_program_name(argv), console.err);
  return status;
}

}  // namespace

int run_vell(const std::vector<std::string>& argv, const ServiceBases& bases, Console& console,
             const Clock& clock) {
  const CommandSet commands = load_command_set(embedded_scripts());

  ParseOutcome outcome = parse_command_line(commands, argv);
  if (const auto* text = std::get_if<ParserText>(&outcome))
    return ended(print_parser_text(*text, console), argv, console);
  const ParsedCommand& command = std::get<ParsedCommand>(outcome);

  if (command.path.empty()) {
    if (command.version_flag) {
      show_version(console.out);
    } else {
      (void)console.out.write(root_help(commands, argv));
    }
    return ended(0, argv, console);
  }

  // A command group given alone: its help, under the plain program name and
  // without the options of the first command line.
  if (command.is_group) {
    std::vector<std::string> help_request{"vell"};
    help_request.insert(help_request.end(), command.path.begin(), command.path.end());
    help_request.push_back("--help");
    const ParseOutcome help = parse_command_line(commands, help_request);
    if (const auto* text = std::get_if<ParserText>(&help)) {
      return ended(print_parser_text(*text, console), argv, console);
    }
    return ended(0, argv, console);
  }

  const std::optional<std::string> profile = command.globals.text(kProfile);
  const std::string settings_path = profile ? *profile : default_rc_path();

  Expected<int, CliError> status = run_command(command.path, command.options, command.args,
                                               settings_path, bases, console, clock);
  // The runner has checked the command's output already (run_command.h).
  if (!status) return report_error(status.error(), error_program_name(argv), console.err);
  return *status;
}

}  // namespace vell
