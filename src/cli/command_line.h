// The command line as the rest of the program sees it, free of the parser
// library: either the chosen command (its path of canonical words, its
// options, its positional arguments) or a text of
// the parser (help, or a usage error) ready to be written.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cli/parsed_options.h"
#include "manifest/command_set.h"

namespace vell {

struct ParsedCommand {
  std::vector<std::string> path;  // canonical words, outermost first; empty: none chosen
  ParsedOptions options;          // the innermost command's options, global ones included
  std::vector<std::string> args;  // the innermost command's `args`, in order
  ParsedOptions globals;          // the root's: the class options
  bool version_flag = false;      // the root's --version or -v was given
  bool is_group = false;          // the innermost command has subcommands of its own
};

struct ParserText {
  enum class Kind { Help, UsageError };
  Kind kind;
  // Help: plain text, trailing white space trimmed, one final line feed.
  // A usage error: its lines, each ended by a line feed.
  std::string text;
  // A usage error's lines without their line feeds, each with its trailing
  // white space trimmed; empty for help. They quote the command line's
  // words as typed, line feeds and controls included, so that the caller
  // can show each as one escaped line.
  std::vector<std::string> lines;
};

using ParseOutcome = std::variant<ParsedCommand, ParserText>;

// Parses `argv` (argv[0] the program's path, not matched) against a fresh
// definition built from `commands`. Help and usage texts show the program
// as the last component of argv[0] when there is one and it is valid UTF-8
// (not "." or ".."), else as "vell".
ParseOutcome parse_command_line(const CommandSet& commands, const std::vector<std::string>& argv);

// The root's help, shown under the program name taken from `argv`.
std::string root_help(const CommandSet& commands, const std::vector<std::string>& argv);

// A parser text as the user gets it: each line's trailing white space and
// then the text's own removed, runs of blank lines cut to one, one line
// feed appended.
std::string plain_parser_text(std::string_view text);

}  // namespace vell
