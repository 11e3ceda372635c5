#include "output/terminal_text.h"

#include <algorithm>

namespace vell {
namespace {

bool is_continuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Whether a byte needs a closer look: a control below the blank other than
// tab and line feed, DEL, or any byte above ASCII.
bool needs_look(unsigned char b) {
  return (b < 0x20 && b != '\n' && b != '\t') || b >= 0x7F;
}

void append_escape(std::string& out, unsigned char value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[value >> 4];
  out += kHex[value & 0x0F];
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return 0;
  }
  return length;
}

}  // namespace

std::string terminal_text(std::string_view text) {
  // Most texts hold nothing to escape; copy them in one go.
  const auto first = std::find_if(text.begin(), text.end(), [](char c) {
    return needs_look(static_cast<unsigned char>(c));
  });
  std::string out(text.begin(), first);
  if (first == text.end()) return out;
  out.reserve(text.size() + 8);

  for (std::size_t at = static_cast<std::size_t>(first - text.begin()); at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (!needs_look(b)) {
      out += static_cast<char>(b);
      ++at;
    } else if (b < 0x80) {
      append_escape(out, b);  // C0 control or DEL
      ++at;
    } else if (const std::size_t length = sequence_length(text, at); length != 0) {
      const auto second = static_cast<unsigned char>(text[at + 1]);
      if (b == 0xC2 && second <= 0x9F) {
        append_escape(out, second);  // U+0080..U+009F: the code point is the second byte
      } else {
        out.append(text.substr(at, length));
      }
      at += length;
    } else {
      // A byte of no well-formed sequence: a terminal reading 8-bit controls
      // would take 0x80..0x9F as C1.
      if (b <= 0x9F) {
        append_escape(out, b);
      } else {
        out += static_cast<char>(b);
      }
      ++at;
    }
  }
  return out;
}

}  // namespace vell
