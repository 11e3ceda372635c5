/*
 * Classifies YAML scalar text, both to name a value's kind in error messages and to decide whether
 * the writer may leave a text unquoted. describe_scalar tries null, boolean, integer and float in
 * that order, and the first match wins; a helper returning nullopt means "not this kind", so the
 * next one gets its turn. plain_is_safe stands apart from that chain and is stricter, refusing
 * whole classes of characters instead of parsing them. No state is kept between calls.
 */
#include "settings/yaml_scalars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace vell {

namespace {

// Tags are compared in their resolved form; the short spelling `!!int` would match none of these.
constexpr std::string_view kTagNull = "tag:yaml.org,2002:null";
constexpr std::string_view kTagBool = "tag:yaml.org,2002:bool";
constexpr std::string_view kTagInt = "tag:yaml.org,2002:int";
constexpr std::string_view kTagFloat = "tag:yaml.org,2002:float";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_of(std::string_view text, bool (*accept)(char)) {
  // A lone "-" has no digits left once its sign is removed, and must not pass as an integer.
  if (text.empty()) return false;
  for (char c : text) {
    if (!accept(c)) return false;
  }
  return true;
}

std::optional<bool> as_bool(std::string_view value) {
  if (value == "true" || value == "True" || value == "TRUE") return true;
  if (value == "false" || value == "False" || value == "FALSE") return false;
  return std::nullopt;
}

// The decimal text of an integer scalar: decimal with an optional sign,
// or 0x, 0o and 0b forms; nullopt when it is no integer or out of range.
std::optional<std::string> as_integer(std::string_view value) {
  bool negative = false;
  std::string_view digits = value;
  int base = 10;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  // A bare "0x" is too short for this branch and fails the digit check on its x. "0x1F" gives
  // "31", while a leading zero alone does not mean octal: "010" gives "10".
  if (digits.size() > 2 && digits[0] == '0' &&
      (digits[1] == 'x' || digits[1] == 'o' || digits[1] == 'b')) {
    base = digits[1] == 'x' ? 16 : digits[1] == 'o' ? 8 : 2;
    digits.remove_prefix(2);
  } else if (!all_of(digits, is_digit)) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  // Catches values past 64 bits and leftovers: in "0o19" parsing stops before the 9, so `end`
  // falls short.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (!negative || magnitude == 0) return std::to_string(magnitude);
  // Negative values reach down to -2^63, positive ones up to 2^64 - 1. describe_scalar then names
  // anything beyond as a float.
  if (magnitude > std::uint64_t{1} << 63) return std::nullopt;
  std::string text = std::to_string(magnitude);
  text.insert(text.begin(), '-');
  return text;
}

// [-+]? ( \. [0-9]+ | [0-9]+ ( \. [0-9]* )? ) ( [eE] [-+]? [0-9]+ )?
bool is_float_text(std::string_view v) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < v.size() && is_digit(v[i])) ++i;
    return i - start;
  };
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  if (i < v.size() && v[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  } else {
    if (digits() == 0) return false;
    if (i < v.size() && v[i] == '.') {
      ++i;
      // The count is ignored because "1." is a valid float.
      digits();
    }
  }
  if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
    ++i;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  return i == v.size();
}

std::optional<std::string> as_float(std::string_view value) {
  std::string_view unsigned_part = value;
  bool negative = false;
  if (!unsigned_part.empty() && (unsigned_part[0] == '-' || unsigned_part[0] == '+')) {
    negative = unsigned_part[0] == '-';
    unsigned_part.remove_prefix(1);
  }
  if (unsigned_part == ".inf" || unsigned_part == ".Inf" || unsigned_part == ".INF") {
    return negative ? "-inf" : "inf";
  }
  // Compares the whole value, so a signed "-.nan" is not a number.
  if (value == ".nan" || value == ".NaN" || value == ".NAN") return "NaN";
  // The grammar is checked first because strtod would also take "inf", hexadecimal forms and
  // leading blanks, and would stop quietly at trailing text.
  if (!is_float_text(value)) return std::nullopt;
  double number = std::strtod(std::string(value).c_str(), nullptr);
  // A finite-looking text can still overflow: "1e999" is named "inf".
  if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  if (error != std::errc()) return std::nullopt;
  std::string text(buffer.data(), end);
  // Keeps a whole number recognisable as a float: "1e3" is printed as "1000" and becomes "1000.0".
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// One code point of valid UTF-8 at `text[i]`, advancing `i`; nullopt when
// the bytes there are not valid UTF-8.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xe  ? 3
               : (lead >> 3) == 0x1e ? 4
                                     : 0;
  if (length == 0 || i + length > text.size()) return std::nullopt;
  // The mask drops the length bits of the lead byte. For the bytes c3 a9, 0xc3 & 0x1f is 3, and (3
  // << 6) | 0x29 gives U+00E9.
  char32_t point = length == 1 ? lead : lead & (0x7f >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next >> 6) != 0x2) return std::nullopt;
    point = (point << 6) | (next & 0x3f);
  }
  // Indexed by length, this refuses overlong forms: c0 80 decodes to 0, below the 0x80 that two
  // bytes must reach.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
    return std::nullopt;
  }
  i += length;
  return point;
}

}  // namespace

bool is_null_word(std::string_view value, bool empty_too) {
  return (empty_too && value.empty()) || value == "~" || value == "null" || value == "Null" ||
         value == "NULL";
}

std::string describe_scalar(std::string_view value, bool plain, std::string_view tag) {
  // A text is named by its kind alone: its words may be a secret, and a long
  // one would make the message as long.
  if (!plain) return "string";
  bool untagged = tag.empty();
  // An empty text is null only without a tag; tagged as null, it ends up as "string".
  if ((untagged || tag == kTagNull) && is_null_word(value, untagged)) return "unit value";
  if (untagged || tag == kTagBool) {
    if (auto flag = as_bool(value))
      return std::string("boolean `") + (*flag ? "true" : "false") + "`";
  }
  // Integers go before floats because as_float accepts "12" too and would name it `12.0`.
  if (untagged || tag == kTagInt) {
    if (auto number = as_integer(value)) return "integer `" + *number + "`";
  }
  // The integer tag is allowed here as well, so `!!int 1.5` is named a floating point.
  if (untagged || tag == kTagFloat || tag == kTagInt) {
    if (auto number = as_float(value)) return "floating point `" + *number + "`";
  }
  return "string";
}

bool plain_is_safe(std::string_view text) {
  // An empty plain scalar reads as null, and spaces at either end are lost on reading.
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  // Indicators and number-like starts; quoting these costs nothing.
  static constexpr std::string_view kFirstRejected = "-?<=~.+0123456789";
  if (kFirstRejected.find(text.front()) != std::string_view::npos) return false;
  // Refused at any position, even where YAML would allow them, so "a:b" is quoted too.
  static constexpr std::string_view kRejected = ":#,[]{}&*!|>'\"%@`";
  std::string lower;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      auto point = next_code_point(text, i);
      if (!point) return false;
      // C1 controls, line and paragraph separators, byte-order marks and
      // non-characters are escaped in a double-quoted text instead.
      if (*point <= 0x9f || *point == 0x2028 || *point == 0x2029 || *point == 0xfeff ||
          *point == 0xfffe || *point == 0xffff) {
        return false;
      }
      // next_code_point has already advanced `i`, and `lower` receives ASCII characters only.
      continue;
    }
    if (byte < 0x20 || byte == 0x7f || kRejected.find(c) != std::string_view::npos) return false;
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    ++i;
  }
  // YAML 1.1 readers take words such as "yes" and "off" as booleans; the comparison ignores case,
  // so "No" is quoted.
  static constexpr std::string_view kWords[] = {"null", "true", "false", "yes", "no",
                                                "y",    "n",    "on",    "off"};
  for (std::string_view word : kWords) {
    // The sizes differ when non-ASCII characters were skipped: "noé" leaves "no" in `lower` but is
    // not that word.
    if (lower == word && lower.size() == text.size()) return false;
  }
  return true;
}

}  // namespace vell
