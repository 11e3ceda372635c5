// The parser of the command scripts: reads a script's declaration lines
// (class_option, desc, method_option, def, map, subcommand, constants) into
// a ClassManifest. Everything else in a script is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "manifest/manifest.h"

namespace vell {

// Constant name to its value, as text.
using ConstantTable = std::unordered_map<std::string, std::string>;

// Never fails: lines that match no pattern, and declarations lacking what
// they need, are skipped.
ClassManifest parse_manifest(std::string_view script);

// `attributes` is the rest of the option's line after the closing quote of
// its name.
OptionSpec parse_option_spec(std::string_view name, std::string_view attributes,
                             const ConstantTable& constants);

// Replaces each #{NAME} by the constant's value; unknown names stay as written.
std::string interpolate_constants(std::string_view text, const ConstantTable& constants);

struct UsageWords {
  std::string word;  // the command's name: the first word
  std::size_t required_args = 0;

  bool operator==(const UsageWords&) const = default;
};

UsageWords parse_usage(std::string_view usage);

}  // namespace vell
