// The parser of the command scripts: the input stands in for one of the six
// scripts (its first byte says which), the others stay as embedded, and the
// command tree is built from all six as at start-up.
#include <string>

#include "fuzz_input.h"
#include "manifest/command_set.h"
#include "manifest/command_tree.h"
#include "manifest/embedded_scripts.h"
#include "manifest/parse_manifest.h"

namespace {

using namespace vell;

// The embedded scripts, parsed once.
const ClassManifests& embedded_manifests() {
  static const ClassManifests manifests = [] {
    ClassManifests parsed;
    for (const EmbeddedScript& script : embedded_scripts()) {
      parsed.emplace(std::string(script.class_name), parse_manifest(script.text));
    }
    return parsed;
  }();
  return manifests;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& scripts = embedded_scripts();
  const std::string class_name(scripts[data[0] % scripts.size()].class_name);
  ClassManifests manifests = embedded_manifests();
  manifests[class_name] = parse_manifest(fuzz::as_text(data + 1, size - 1));
  std::vector<CommandSpec> commands = build_command_tree("CLI", manifests);
  extract_version_flags(commands);
  if (class_name == "CLI") {
    fuzz::check(commands.size() == manifests[class_name].commands.size(),
                "the tree lost or added top-level commands");
  }
  return 0;
}
