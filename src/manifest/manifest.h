// The records that the parser of the command scripts builds: one
// ClassManifest per script, made of commands and options. Nothing after
// start-up sees them; the argument parser is built from them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vell {

struct OptionSpec {
  std::string name;  // as written in the script: snake_case, or with '-'
  std::vector<std::string> enum_values;
  std::optional<std::string> banner;  // the value name shown in help
  std::optional<std::string> default_value;
  std::optional<char32_t> short_name;  // the one-letter short form
  bool takes_value = false;            // false: a flag

  bool operator==(const OptionSpec&) const = default;
};

struct CommandSpec {
  std::string word;         // the name on the command line
  std::string method;       // the `def` name, or the `subcommand` name of a group
  std::string description;  // constants already interpolated
  std::vector<OptionSpec> options;
  std::vector<std::string> aliases;
  std::vector<CommandSpec> children;  // filled by build_command_tree
  std::optional<std::string> subcommand_class;
  std::size_t required_args = 0;

  bool operator==(const CommandSpec&) const = default;
};

struct ClassManifest {
  std::vector<OptionSpec> class_options;
  std::vector<CommandSpec> commands;
};

// Class name to its parsed script.
using ClassManifests = std::unordered_map<std::string, ClassManifest>;

}  // namespace vell
