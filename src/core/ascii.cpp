/*
 * Works byte by byte; both folding functions go through ascii_lower, so a byte beyond ASCII
 * matches only itself.
 */
#include "core/ascii.h"

namespace vell {

bool is_ascii_digits(std::string_view text) {
  // The loop alone would accept an empty text.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string ascii_lowercase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = ascii_lower(c);
  return lowered;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

}  // namespace vell
