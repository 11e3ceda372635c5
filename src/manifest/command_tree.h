// Deep copies of the records and the tree of commands: each command group
// gets the commands of the class that its `subcommand` line names.
#pragma once

#include <string>
#include <vector>

#include "manifest/manifest.h"

namespace vell {

// Deep copies, made as plain copies: the records own their texts and lists
// (nothing in them points into a script or into another record), so the
// copy constructor already copies them deeply. The two functions keep the
// names that the parser's callers use: load_command_set copies the class
// options with clone_option_specs, and build_command_tree copies each
// command with clone_command_spec before it fills in the command's children.
std::vector<OptionSpec> clone_option_specs(const std::vector<OptionSpec>& options);
CommandSpec clone_command_spec(const CommandSpec& command);

// Copies of the commands of `class_name`, with every group's children filled
// in; an unknown class gives an empty list. A class that leads back to one
// of the classes above it gets no children there, so the walk always ends.
std::vector<CommandSpec> build_command_tree(const std::string& class_name,
                                            const ClassManifests& manifests);

}  // namespace vell
