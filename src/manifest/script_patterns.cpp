#include "manifest/script_patterns.h"

#include <string>
#include <string_view>

namespace vell {

namespace {

// Unicode White_Space.
constexpr std::string_view kWhiteSpaceClass =
    R"([\t-\r \x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}])";

// Unicode word characters: alphabetic (letters, letter numbers and the
// symbols with the Other_Alphabetic property), marks, decimal digits,
// connector punctuation and the two join controls.
constexpr std::string_view kWordClass =
    R"([\pL\pM\p{Nd}\p{Nl}\p{Pc}\x{200C}\x{200D}\x{24B6}-\x{24E9})"
    R"(\x{1F130}-\x{1F149}\x{1F150}-\x{1F169}\x{1F170}-\x{1F189}])";

// The pattern with each \s and \w escape replaced by its Unicode class.
std::string with_unicode_classes(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() * 2);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\' && i + 1 < pattern.size()) {
      const char escaped = pattern[i + 1];
      if (escaped == 's') {
        out += kWhiteSpaceClass;
      } else if (escaped == 'w') {
        out += kWordClass;
      } else {
        out += pattern.substr(i, 2);
      }
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

re2::RE2::Options pattern_options() {
  re2::RE2::Options options;
  options.set_encoding(re2::RE2::Options::EncodingUTF8);
  options.set_log_errors(false);
  return options;
}

}  // namespace

#define VELL_PATTERN(text) with_unicode_classes(text), pattern_options()

ScriptPatterns::ScriptPatterns()
    : class_option(VELL_PATTERN(R"(^\s*class_option\s+\"([^\"]+)\"(.*)$)")),
      desc(VELL_PATTERN(R"(^\s*desc\s+\"([^\"]+)\"\s*,\s*\"([^\"]*)\")")),
      method_option(VELL_PATTERN(R"(^\s*method_option\s+\"([^\"]+)\"(.*)$)")),
      def(VELL_PATTERN(R"(^\s*def\s+([a-zA-Z0-9_!?]+))")),
      map(VELL_PATTERN(R"(^\s*map\s+%w\[(.*?)\]\s*=>\s*:([a-zA-Z0-9_!?]+))")),
      subcommand(VELL_PATTERN(R"(^\s*subcommand\s+\"([^\"]+)\"\s*,\s*Quib::([A-Za-z0-9_]+))")),
      constant(VELL_PATTERN(R"(^\s*([A-Z][A-Z0-9_]*)\s*=\s*(?:\"([^\"]*)\"|'([^']*)'|([0-9]+)))")),
      short_option(VELL_PATTERN(R"(aliases:\s*\"-([A-Za-z])\")")),
      type(VELL_PATTERN(R"(type:\s*:(\w+))")),
      enum_words(VELL_PATTERN(R"(enum:\s*%w\[(.*?)\])")),
      banner(VELL_PATTERN(R"(banner:\s*\"([^\"]+)\")")),
      default_quoted(VELL_PATTERN(R"(default:\s*\"([^\"]*)\")")),
      default_bare(VELL_PATTERN(R"(default:\s*([0-9]+|nil))")),
      default_const(VELL_PATTERN(R"(default:\s*([A-Z][A-Z0-9_]*))")),
      interpolation(VELL_PATTERN(R"(\#\{([A-Z][A-Z0-9_]*)\})")) {}

#undef VELL_PATTERN

const ScriptPatterns& script_patterns() {
  static const ScriptPatterns patterns;
  return patterns;
}

}  // namespace vell
