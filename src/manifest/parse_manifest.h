// The parser of the command scripts: reads a script's declaration lines
// (class_option, desc, method_option, def, map, subcommand, constants) into
// a ClassManifest. Everything else in a script is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "manifest/manifest.h"

namespace vell {

// Never fails: lines that match no pattern, and declarations lacking what
// they need, are skipped.
ClassManifest parse_manifest(std::string_view script);

struct UsageWords {
  std::string word;  // the command's name: the first word
  std::size_t required_args = 0;

  bool operator==(const UsageWords&) const = default;
};

UsageWords parse_usage(std::string_view usage);

}  // namespace vell
