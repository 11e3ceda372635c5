/*
 * Expands the flat per-class command lists into a tree by recursion, copying each command so that
 * the parsed manifests stay unchanged.
 */
#include "manifest/command_tree.h"

#include <algorithm>

namespace vell {

namespace {

std::vector<CommandSpec> build_tree(const std::string& class_name, const ClassManifests& manifests,
                                    std::vector<std::string>& classes_above) {
  auto found = manifests.find(class_name);
  if (found == manifests.end()) return {};
  // Holds the path from the root class to this one, not every class visited so far.
  classes_above.push_back(class_name);
  std::vector<CommandSpec> commands;
  commands.reserve(found->second.commands.size());
  for (const CommandSpec& command : found->second.commands) {
    CommandSpec copy = clone_command_spec(command);
    if (copy.subcommand_class) {
      // If A has a group naming B, and B a group naming A, the inner group is kept but gets no
      // children.
      const bool cycle = std::find(classes_above.begin(), classes_above.end(),
                                   *copy.subcommand_class) != classes_above.end();
      copy.children = cycle ? std::vector<CommandSpec>{}
                            : build_tree(*copy.subcommand_class, manifests, classes_above);
    }
    commands.push_back(std::move(copy));
  }
  // Without this, a second sibling group naming the same class would be taken for a cycle.
  classes_above.pop_back();
  return commands;
}

}  // namespace

std::vector<OptionSpec> clone_option_specs(const std::vector<OptionSpec>& options) {
  return options;
}

CommandSpec clone_command_spec(const CommandSpec& command) { return command; }

std::vector<CommandSpec> build_command_tree(const std::string& class_name,
                                            const ClassManifests& manifests) {
  std::vector<std::string> classes_above;
  return build_tree(class_name, manifests, classes_above);
}

}  // namespace vell
