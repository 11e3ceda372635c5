/*
 * Parses decimal text into a 64-bit count, refusing what does not fit, and builds grouped or
 * noun-bearing text from numbers.
 */
#include "core/counts.h"

#include <limits>

namespace vell {

std::optional<std::uint64_t> parse_count(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // Also refuses a lone '+'.
  if (text.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap unnoticed. kMax ends in 5, so
    // with value at kMax / 10 a digit 5 passes and a 6 is refused.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::string number_with_delimiter(std::int64_t n) {
  // The magnitude as unsigned: negating the most negative integer would overflow.
  const std::uint64_t magnitude =
      n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (n < 0) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The digits still to come decide: 12345 gets its comma at i = 2, with 3 left. Skipping i = 0
    // keeps 123 from starting with one.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string pluralize(std::size_t count, std::string_view singular,
                      std::optional<std::string_view> plural) {
  std::string out = std::to_string(count);
  out += ' ';
  if (count == 1) {
    out += singular;
  } else if (plural) {
    out += *plural;
  } else {
    out += singular;
    out += 's';
  }
  return out;
}

}  // namespace vell
