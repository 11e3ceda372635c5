/*
 * Parses the scripts into a map keyed by class name, then builds the command tree from that map
 * and takes the version flags out of the finished tree.
 */
#include "manifest/command_set.h"

#include "manifest/command_tree.h"
#include "manifest/parse_manifest.h"

namespace vell {

CommandSet load_command_set(std::span<const EmbeddedScript> scripts) {
  ClassManifests manifests;
  for (const EmbeddedScript& script : scripts) {
    // A later script with the same class name replaces the earlier one.
    manifests.insert_or_assign(std::string(script.class_name), parse_manifest(script.text));
  }
  CommandSet set;
  if (auto cli = manifests.find("CLI"); cli != manifests.end()) {
    set.class_options = clone_option_specs(cli->second.class_options);
  }
  set.commands = build_command_tree("CLI", manifests);
  set.version_aliases = extract_version_flags(set.commands);
  return set;
}

std::vector<std::string> extract_version_flags(std::vector<CommandSpec>& commands) {
  std::vector<std::string> flags;
  for (CommandSpec& command : commands) {
    if (command.method != "version") continue;
    std::vector<std::string> kept;
    for (std::string& alias : command.aliases) {
      // Of the aliases "-v" and "ver", "-v" becomes a flag and "ver" stays.
      if (!alias.empty() && alias.front() == '-') {
        flags.push_back(std::move(alias));
      } else {
        kept.push_back(std::move(alias));
      }
    }
    // The loop moved the strings out, so the old list must be replaced.
    command.aliases = std::move(kept);
    break;
  }
  return flags;
}

}  // namespace vell
