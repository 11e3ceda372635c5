/*
 * Turns the argument list into a ParsedCommand or a ParserText with one CLI11 parse over a
 * definition built for that call. The words are checked as UTF-8, marked and reversed before
 * parsing, and whatever the parser throws becomes a help or usage text. After a successful parse
 * the chosen subcommands are walked from the root in step with the CommandSpec levels, so that
 * specs and parser results can be paired. The root's options are read first, and the innermost
 * command's are laid over a copy of them.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "cli/argument_marks.h"
#include "cli/root_command.h"
#include "core/utf8.h"

namespace vell {

namespace {

// Aliases are not compared: CLI11's get_name() gives the canonical word even when an alias was
// typed. The result points into `commands`.
const CommandSpec* find_command(const std::vector<CommandSpec>& commands, const std::string& word) {
  for (const CommandSpec& command : commands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

// The words of the subcommands that the parse chose, outermost first.
std::vector<std::string> chosen_words(const CLI::App& root) {
  std::vector<std::string> words;
  // Every level accepts at most one subcommand, so front() is the whole choice there.
  for (const CLI::App* app = &root; !app->get_subcommands().empty();) {
    app = app->get_subcommands().front();
    words.push_back(app->get_name());
  }
  return words;
}

ParserText usage_error(const std::string& program, const std::vector<std::string>& words,
                       const std::string& message) {
  // With program "vell" and words "set", "active", the hint reads "Run 'vell set active --help'
  // for more information."
  std::string command = program;
  for (const std::string& word : words) command += " " + word;
  const std::string error = "error: " + unmark_message(message);
  ParserText text{ParserText::Kind::UsageError,
                  "",
                  {std::string(trim_trailing_white_space(error)),
                   "Run '" + command + " --help' for more information."}};
  for (const std::string& line : text.lines) text.text += line + "\n";
  return text;
}

// CLI11 takes a flag given twice; the command line refuses it, as it
// refuses a value option given twice.
const CLI::Option* repeated_flag(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    // An expected maximum of 0 marks a flag; value options and the positional `args` expect at
    // least one value or more.
    if (!option->get_positional() && option->get_expected_max() == 0 && option->count() > 1) {
      return option;
    }
  }
  return nullptr;
}

void read_options(const CLI::App& app, const std::vector<OptionSpec>& specs, ParsedOptions& into) {
  for (const OptionSpec& option_spec : specs) {
    // The parser knows the option by its dashed name, the result by its script name: "max_id" is
    // looked up as "--max-id" and stored as "max_id".
    const CLI::Option* option = app.get_option_no_throw("--" + long_option_name(option_spec.name));
    if (option == nullptr) continue;  // refused when the definition was built
    if (option_spec.takes_value) {
      const auto& results = option->results();
      // No results means the option was not given. Without a default this stores std::nullopt,
      // which still counts as defined.
      into.set_text(option_spec.name, results.empty() ? option_spec.default_value : results.back());
    } else {
      into.set_flag(option_spec.name, option->count() > 0);
    }
  }
}

// The name that help and usage texts show (see command_line.h).
std::string shown_program_name(const std::vector<std::string>& argv) {
  if (argv.empty()) return "vell";
  // "/usr/bin/vell/" loses its last slash and gives "vell". A lone "/" is kept by the size check,
  // leaves an empty name and falls back.
  std::string_view path = argv.front();
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || !is_valid_utf8(name)) return "vell";
  return std::string(name);
}

}  // namespace

std::string plain_parser_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  std::size_t start = 0;
  bool blank_before = false;
  // `<=` also takes the piece after the last line feed, even an empty one. "a\n\n\nb" comes out as
  // "a\n\nb\n".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim_trailing_white_space(text.substr(start, end - start));
    // CLI11 leaves two blank lines before some headings; keep one.
    if (!line.empty() || !blank_before) {
      out.append(line);
      out.push_back('\n');
    }
    blank_before = line.empty();
    start = end + 1;
  }
  // Drops blank lines at the end, so that exactly one line feed closes the text; empty input gives
  // a single line feed.
  out.resize(trim_trailing_white_space(out).size());
  out.push_back('\n');
  return out;
}

ParseOutcome parse_command_line(const CommandSet& commands, const std::vector<std::string>& argv) {
  const std::string program = shown_program_name(argv);
  std::vector<std::string> arguments;
  if (argv.size() > 1) arguments.assign(argv.begin() + 1, argv.end());
  for (const std::string& argument : arguments) {
    // This has to come before marking: the mark bytes cannot occur in valid UTF-8, so no typed
    // word can pass for a marked one.
    if (!is_valid_utf8(argument)) {
      return usage_error(program, {}, "invalid UTF-8 was detected in one or more arguments");
    }
  }

  // Commands are completed during the parse by reference into `commands`, which therefore has to
  // stay unchanged until then.
  RootCommand root = build_root_command(commands.class_options, commands.commands,
                                        commands.version_aliases, program);
  std::vector<std::string> reversed = mark_arguments(arguments);
  // CLI11's vector overload of parse() takes words from the back, so it expects them in reverse.
  std::reverse(reversed.begin(), reversed.end());
  try {
    // The help and extras exceptions derive from CLI::Error, so their handlers must stand before
    // the general one.
    root.app->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return ParserText{ParserText::Kind::Help, plain_parser_text(root.app->help()), {}};
  } catch (const CLI::CallForAllHelp&) {
    return ParserText{
        ParserText::Kind::Help, plain_parser_text(root.app->help("", CLI::AppFormatMode::All)), {}};
  } catch (const CLI::ExtrasError& error) {
    // CLI11 2.1.2 lists the unexpected words in reverse; list them as typed.
    const std::vector<std::string> extras = root.app->remaining(true);
    if (extras.empty()) return usage_error(program, chosen_words(*root.app), error.what());
    std::string message = extras.size() > 1 ? "The following arguments were not expected:"
                                            : "The following argument was not expected:";
    for (const std::string& extra : extras) message += " " + extra;
    return usage_error(program, chosen_words(*root.app), message);
  } catch (const CLI::Error& error) {
    return usage_error(program, chosen_words(*root.app), error.what());
  } catch (const std::exception& error) {
    return usage_error(program, chosen_words(*root.app), error.what());
  }

  ParsedCommand parsed;
  read_options(*root.app, commands.class_options, parsed.globals);
  parsed.version_flag = root.version_flag != nullptr && root.version_flag->count() > 0;
  // Starting from the globals lets one lookup find both kinds; a command option of the same name
  // replaces the global one.
  parsed.options = parsed.globals;

  const CLI::App* app = root.app.get();
  const std::vector<CommandSpec>* level = &commands.commands;
  const CommandSpec* command = nullptr;
  for (;;) {
    // Checked at the root and again at each chosen command, while `path` holds just the words
    // reached so far, so the usage hint names the level with the repeated flag.
    if (const CLI::Option* flag = repeated_flag(*app)) {
      return usage_error(program, parsed.path,
                         "the argument '" + flag->get_name() + "' cannot be used more than once");
    }
    if (app->get_subcommands().empty()) break;
    app = app->get_subcommands().front();
    parsed.path.push_back(app->get_name());
    // A word without a spec leaves `command` and `level` null: the path still grows, but no
    // command options are read.
    command = level != nullptr ? find_command(*level, app->get_name()) : nullptr;
    level = command != nullptr ? &command->children : nullptr;
  }
  if (command != nullptr) read_options(*app, command->options, parsed.options);
  if (!parsed.path.empty()) {
    if (const CLI::Option* args = app->get_option_no_throw("args")) {
      for (const std::string& arg : args->results()) {
        // The end-of-options word fills a positional slot in the parser but is no argument: `--
        // -x` leaves only "-x".
        if (arg != kEndOfOptions) parsed.args.push_back(arg);
      }
    }
    // With a filter, get_subcommands() lists the defined subcommands instead of the chosen ones,
    // which are empty at this point.
    parsed.is_group = !app->get_subcommands([](const CLI::App*) { return true; }).empty();
  }
  return parsed;
}

std::string root_help(const CommandSet& commands, const std::vector<std::string>& argv) {
  RootCommand root = build_root_command(commands.class_options, commands.commands,
                                        commands.version_aliases, shown_program_name(argv));
  return plain_parser_text(root.app->help());
}

}  // namespace vell
