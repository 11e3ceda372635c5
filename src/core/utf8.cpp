#include "core/utf8.h"

#include <cstdint>
#include <cstring>

namespace vell {
namespace {

// The length of the well-formed sequence at `at`, or 0 when the bytes there
// are ill-formed; `subpart` receives the length of the maximal ill-formed
// subpart (at least 1) in that case.
std::size_t sequence_length(std::string_view bytes, std::size_t at, std::size_t* subpart,
                            char32_t* code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  *subpart = 1;
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return 0;
    const unsigned char next = byte(at + i);
    const unsigned char min = i == 1 ? low : 0x80;
    const unsigned char max = i == 1 ? high : 0xBF;
    if (next < min || next > max) return 0;
    value = (value << 6) | (next & 0x3F);
    *subpart = i + 1;
  }
  *code_point = value;
  return length;
}

}  // namespace

Utf8Char utf8_char_at(std::string_view bytes, std::size_t at) {
  std::size_t subpart = 0;
  Utf8Char c;
  c.length = sequence_length(bytes, at, &subpart, &c.code_point);
  return c;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

namespace {

// The length of the longest well-formed prefix of `bytes`. Runs of ASCII,
// most of any answer, are passed over eight bytes at a time.
std::size_t valid_prefix(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    while (bytes.size() - at >= 8) {
      std::uint64_t block;
      std::memcpy(&block, bytes.data() + at, sizeof block);
      if ((block & 0x8080808080808080ULL) != 0) break;
      at += 8;
    }
    if (at == bytes.size()) break;
    std::size_t subpart = 0;
    char32_t code_point = 0;
    const std::size_t length = sequence_length(bytes, at, &subpart, &code_point);
    if (length == 0) return at;
    at += length;
  }
  return at;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) { return valid_prefix(bytes) == bytes.size(); }

std::string utf8_lossy(std::string_view bytes) {
  std::size_t at = valid_prefix(bytes);
  std::string text;
  text.reserve(bytes.size() + (at == bytes.size() ? 0 : 16));
  text.append(bytes.substr(0, at));
  while (at < bytes.size()) {
    std::size_t subpart = 0;
    char32_t code_point = 0;
    if (sequence_length(bytes, at, &subpart, &code_point) == 0) {
      text += "\xEF\xBF\xBD";
      at += subpart;
    }
    const std::size_t good = valid_prefix(bytes.substr(at));
    text.append(bytes.substr(at, good));
    at += good;
  }
  return text;
}

std::string utf8_lossy_owned(std::string bytes) {
  if (is_valid_utf8(bytes)) return bytes;
  return utf8_lossy(bytes);
}

std::string_view trim_white_space(std::string_view text) {
  // From the front: decode forward.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t subpart = 0;
    char32_t code_point = 0;
    const std::size_t length = sequence_length(text, start, &subpart, &code_point);
    if (length == 0 || !is_white_space(code_point)) break;
    start += length;
  }
  // From the back: find the start of the last character (at most 4 bytes back).
  std::size_t end = text.size();
  while (end > start) {
    bool trimmed = false;
    for (std::size_t back = 1; back <= 4 && back <= end - start; ++back) {
      std::size_t subpart = 0;
      char32_t code_point = 0;
      const std::size_t at = end - back;
      if (sequence_length(text, at, &subpart, &code_point) == back) {
        if (is_white_space(code_point)) {
          end = at;
          trimmed = true;
        }
        break;
      }
    }
    if (!trimmed) break;
  }
  return text.substr(start, end - start);
}

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

std::string_view trim_trailing_white_space(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // The last character starts at most four bytes back.
    std::size_t length = 0;
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
      const Utf8Char c = utf8_char_at(text, end - back);
      if (c.length == back) {
        if (is_white_space(c.code_point)) length = back;
        break;
      }
    }
    if (length == 0) break;
    end -= length;
  }
  return text.substr(0, end);
}

std::vector<std::string> split_white_space(std::string_view text) {
  std::vector<std::string> words;
  std::size_t word_start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const Utf8Char c = utf8_char_at(text, at);
    if (c.length == 0 || !is_white_space(c.code_point)) {
      at += c.length == 0 ? 1 : c.length;
      continue;
    }
    if (at > word_start) words.emplace_back(text.substr(word_start, at - word_start));
    at += c.length;
    word_start = at;
  }
  if (at > word_start) words.emplace_back(text.substr(word_start, at - word_start));
  return words;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace vell
