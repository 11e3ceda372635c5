// The fixed regular expressions of the script parser, compiled once per
// process. RE2's own \s and \w are ASCII-only, so the patterns spell out the
// Unicode white-space and word classes.
#pragma once

#include <re2/re2.h>

namespace vell {

struct ScriptPatterns {
  // Line patterns.
  re2::RE2 class_option;
  re2::RE2 desc;
  re2::RE2 method_option;
  re2::RE2 def;
  re2::RE2 map;
  re2::RE2 subcommand;
  re2::RE2 constant;
  // Option attribute patterns, searched anywhere in the attributes.
  re2::RE2 short_option;
  re2::RE2 type;
  re2::RE2 enum_words;
  re2::RE2 banner;
  re2::RE2 default_quoted;
  re2::RE2 default_bare;
  re2::RE2 default_const;
  // #{NAME} in usage and description texts.
  re2::RE2 interpolation;

  ScriptPatterns();
};

const ScriptPatterns& script_patterns();

}  // namespace vell
