// The fixed regular expressions of the script parser, compiled once per
// process. The patterns are written with \s (Unicode white space) and \w
// (Unicode word characters); RE2's own classes are ASCII-only, so each is
// spelt out. Unicode classes are costly to compile (about a millisecond for
// \w), and on ASCII text they match exactly what the ASCII classes match,
// so there are two sets: one for ASCII text, compiled at first use, and one
// for any other text, compiled only when such a text comes along.
#pragma once

#include <re2/re2.h>

#include <string_view>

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

  enum class Text { Ascii, Unicode };
  explicit ScriptPatterns(Text text);
};

// The set for ASCII texts, or the one for any text.
const ScriptPatterns& script_patterns(bool ascii);

// The set that gives the patterns' meaning on `text`.
const ScriptPatterns& script_patterns_for(std::string_view text);

}  // namespace vell
