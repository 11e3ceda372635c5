// What the command line is built from: the CLI class options, the tree of
// top-level commands, and the words that the version command's aliases give
// to the root's version flag.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "manifest/embedded_scripts.h"
#include "manifest/manifest.h"

namespace vell {

struct CommandSet {
  std::vector<OptionSpec> class_options;
  std::vector<CommandSpec> commands;
  std::vector<std::string> version_aliases;
};

// Parses each script in order, builds the tree rooted at the CLI class and
// moves the version command's dash aliases out of its alias list.
CommandSet load_command_set(std::span<const EmbeddedScript> scripts);

// Of the first top-level command whose method is "version", moves every
// alias beginning with '-' out, in order, and returns them.
std::vector<std::string> extract_version_flags(std::vector<CommandSpec>& commands);

}  // namespace vell
