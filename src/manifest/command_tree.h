// Deep copies of the records and the tree of commands: each command group
// gets the commands of the class that its `subcommand` line names.
#pragma once

#include <string>
#include <vector>

#include "manifest/manifest.h"

namespace vell {

std::vector<OptionSpec> clone_option_specs(const std::vector<OptionSpec>& options);
CommandSpec clone_command_spec(const CommandSpec& command);

// Copies of the commands of `class_name`, with every group's children filled
// in; an unknown class gives an empty list. A class that leads back to one
// of the classes above it gets no children there, so the walk always ends.
std::vector<CommandSpec> build_command_tree(const std::string& class_name,
                                            const ClassManifests& manifests);

}  // namespace vell
