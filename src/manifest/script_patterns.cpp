#include "manifest/script_patterns.h"

#include <string>

namespace vell {

namespace {

// Unicode White_Space.
constexpr std::string_view kUnicodeWhiteSpace =
    R"([\t-\r \x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}])";

// Unicode word characters: alphabetic (letters, letter numbers and the
// symbols with the Other_Alphabetic property), marks, decimal digits,
// connector punctuation and the two join controls.
constexpr std::string_view kUnicodeWord =
    R"([\pL\pM\p{Nd}\p{Nl}\p{Pc}\x{200C}\x{200D}\x{24B6}-\x{24E9})"
    R"(\x{1F130}-\x{1F149}\x{1F150}-\x{1F169}\x{1F170}-\x{1F189}])";

// The same classes restricted to ASCII (RE2's \s lacks the vertical tab).
constexpr std::string_view kAsciiWhiteSpace = R"([\t-\r ])";
constexpr std::string_view kAsciiWord = R"([0-9A-Za-z_])";

// The pattern with each \s and \w escape replaced by the class for `text`.
std::string with_classes(std::string_view pattern, ScriptPatterns::Text text) {
  const bool ascii = text == ScriptPatterns::Text::Ascii;
  std::string out;
  out.reserve(pattern.size() * 2);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\' && i + 1 < pattern.size()) {
      const char escaped = pattern[i + 1];
      if (escaped == 's') {
        out += ascii ? kAsciiWhiteSpace : kUnicodeWhiteSpace;
      } else if (escaped == 'w') {
        out += ascii ? kAsciiWord : kUnicodeWord;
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

// ASCII text is matched byte by byte (Latin-1), which compiles far faster
// and, on ASCII, means the same as UTF-8.
re2::RE2::Options options_for(ScriptPatterns::Text text) {
  re2::RE2::Options options;
  options.set_encoding(text == ScriptPatterns::Text::Ascii ? re2::RE2::Options::EncodingLatin1
                                                           : re2::RE2::Options::EncodingUTF8);
  options.set_log_errors(false);
  return options;
}

}  // namespace

#define VELL_PATTERN(pattern) with_classes(pattern, text), options_for(text)

ScriptPatterns::ScriptPatterns(Text text)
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

namespace {

// Whether every byte of the text is below 0x80.
bool is_ascii(std::string_view text) {
  unsigned char any = 0;
  for (char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

}  // namespace

const ScriptPatterns& script_patterns(bool ascii) {
  if (ascii) {
    static const ScriptPatterns ascii_set(ScriptPatterns::Text::Ascii);
    return ascii_set;
  }
  static const ScriptPatterns unicode_set(ScriptPatterns::Text::Unicode);
  return unicode_set;
}

const ScriptPatterns& script_patterns_for(std::string_view text) {
  return script_patterns(is_ascii(text));
}

}  // namespace vell
