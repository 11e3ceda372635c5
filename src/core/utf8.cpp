#include "core/utf8.h"

#include <cstdint>

namespace vell {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes
// there are no such sequence. `code_point` receives its value.
std::size_t decode(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code_point = value;
  return length;
}

// The length of the white-space character starting at `at`, else 0.
std::size_t white_space_at(std::string_view text, std::size_t at) {
  char32_t code_point = 0;
  const std::size_t length = decode(text, at, code_point);
  return length != 0 && is_white_space(code_point) ? length : 0;
}

// The length of the white-space character ending just before `end`, else 0.
std::size_t white_space_before(std::string_view text, std::size_t end) {
  // A character is at most four bytes long; try each possible start.
  for (std::size_t length = 1; length <= 4 && length <= end; ++length) {
    const std::size_t start = end - length;
    char32_t code_point = 0;
    if (decode(text, start, code_point) == length) {
      return is_white_space(code_point) ? length : 0;
    }
  }
  return 0;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t code_point = 0;
    const std::size_t length = decode(text, at, code_point);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

std::string_view trim_leading_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t length = white_space_at(text, start);
    if (length == 0) break;
    start += length;
  }
  return text.substr(start);
}

std::string_view trim_trailing_white_space(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t length = white_space_before(text, end);
    if (length == 0) break;
    end -= length;
  }
  return text.substr(0, end);
}

std::string_view trim_white_space(std::string_view text) {
  return trim_trailing_white_space(trim_leading_white_space(text));
}

std::vector<std::string> split_white_space(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  std::size_t word_start = 0;
  while (at < text.size()) {
    const std::size_t length = white_space_at(text, at);
    if (length == 0) {
      ++at;
      continue;
    }
    if (at > word_start) words.emplace_back(text.substr(word_start, at - word_start));
    at += length;
    word_start = at;
  }
  if (at > word_start) words.emplace_back(text.substr(word_start, at - word_start));
  return words;
}

}  // namespace vell
