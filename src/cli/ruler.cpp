#include "cli/ruler.h"

#include <algorithm>
#include <limits>

namespace vell {

namespace {

constexpr std::size_t kRulerLength = 280;
// Blanks written per call for a large indent.
constexpr std::size_t kIndentChunk = 64 * 1024;

}  // namespace

std::uint64_t parse_indent(const std::optional<std::string>& value) {
  if (!value) return 0;
  std::string_view digits = *value;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  std::uint64_t count = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (count > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return 0;
    count = count * 10 + digit;
  }
  return count;
}

std::string build_ruler() {
  std::string ruler(kRulerLength, '.');
  for (std::size_t position = 1; position <= kRulerLength; ++position) {
    if (position % 10 == 0) {
      ruler[position - 1] = '|';
    } else if (position % 5 == 0) {
      ruler[position - 1] = ':';
    }
  }
  for (std::size_t marker = 20; marker <= kRulerLength; marker += 20) {
    const std::string number = std::to_string(marker);
    ruler.replace(marker - 1 - number.size(), number.size(), number);
  }
  return ruler;
}

void render_ruler(const ParsedOptions& options, OutputStream& out) {
  std::uint64_t blanks = parse_indent(options.text("indent"));
  const std::string ruler = build_ruler() + "\n";
  if (blanks <= kIndentChunk) {
    (void)out.write(std::string(static_cast<std::size_t>(blanks), ' ') + ruler);
    return;
  }
  const std::string chunk(kIndentChunk, ' ');
  while (blanks > kIndentChunk) {
    if (!out.write(chunk)) return;
    blanks -= kIndentChunk;
  }
  (void)out.write(std::string(static_cast<std::size_t>(blanks), ' ') + ruler);
}

}  // namespace vell
