#include "output/terminal_text.h"

#include <algorithm>

#include "core/utf8.h"

namespace vell {
namespace {

// The two ways of escaping: a text of several lines keeps its line feeds;
// one line shows CR and LF as "\r" and "\n".
enum class Lines { Kept, Joined };

// Whether a byte needs a closer look: a control below the blank other than
// tab (and line feed, where lines are kept), DEL, or any byte above ASCII.
bool needs_look(unsigned char b, Lines lines) {
  return (b < 0x20 && b != '\t' && (b != '\n' || lines == Lines::Joined)) || b >= 0x7F;
}

// C0 controls other than tab and line feed, DEL, and the C1 controls.
bool is_shown_escaped(char32_t c) {
  return (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

void append_escape(std::string& out, char32_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[(value >> 4) & 0x0F];
  out += kHex[value & 0x0F];
}

std::string escaped(std::string_view text, Lines lines) {
  // Most texts hold nothing to escape; copy them in one go.
  const auto first = std::find_if(text.begin(), text.end(), [lines](char c) {
    return needs_look(static_cast<unsigned char>(c), lines);
  });
  std::string out(text.begin(), first);
  if (first == text.end()) return out;
  out.reserve(text.size() + 8);

  for (std::size_t at = static_cast<std::size_t>(first - text.begin()); at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (!needs_look(b, lines)) {
      out += static_cast<char>(b);
      ++at;
      continue;
    }
    if (lines == Lines::Joined && (b == '\r' || b == '\n')) {
      out += b == '\r' ? "\\r" : "\\n";
      ++at;
      continue;
    }
    const Utf8Char c = utf8_char_at(text, at);
    if (c.length == 0) {
      // A byte of no well-formed sequence: a terminal reading 8-bit controls
      // would take 0x80..0x9F as C1.
      if (b >= 0x80 && b <= 0x9F) {
        append_escape(out, b);
      } else {
        out += static_cast<char>(b);
      }
      ++at;
    } else if (is_shown_escaped(c.code_point)) {
      append_escape(out, c.code_point);
      at += c.length;
    } else {
      out.append(text.substr(at, c.length));
      at += c.length;
    }
  }
  return out;
}

}  // namespace

std::string terminal_text(std::string_view text) { return escaped(text, Lines::Kept); }

std::string terminal_line(std::string_view text) { return escaped(text, Lines::Joined); }

}  // namespace vell
