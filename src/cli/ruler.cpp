/*
 * Draws the ruler in layers, dots, then ticks, then numbers, and writes it behind an indent whose
 * size comes from the options.
 */
#include "cli/ruler.h"

#include "core/counts.h"

namespace vell {

namespace {

constexpr std::size_t kRulerLength = 280;
// Blanks written per call for a large indent.
constexpr std::size_t kIndentChunk = 64 * 1024;

}  // namespace

std::uint64_t parse_indent(const std::optional<std::string>& value) {
  return value ? parse_count(*value).value_or(0) : 0;
}

std::string build_ruler() {
  std::string ruler(kRulerLength, '.');
  for (std::size_t position = 1; position <= kRulerLength; ++position) {
    // Tens are tested first because they are multiples of 5 too.
    if (position % 10 == 0) {
      ruler[position - 1] = '|';
    } else if (position % 5 == 0) {
      ruler[position - 1] = ':';
    }
  }
  for (std::size_t marker = 20; marker <= kRulerLength; marker += 20) {
    const std::string number = std::to_string(marker);
    // Marker 100 replaces indexes 96 to 98, leaving its '|' at index 99.
    ruler.replace(marker - 1 - number.size(), number.size(), number);
  }
  return ruler;
}

void render_ruler(const ParsedOptions& options, OutputStream& out) {
  std::uint64_t blanks = parse_indent(options.text(kIndent));
  const std::string ruler = build_ruler() + "\n";
  if (blanks <= kIndentChunk) {
    (void)out.write(std::string(static_cast<std::size_t>(blanks), ' ') + ruler);
    return;
  }
  const std::string chunk(kIndentChunk, ' ');
  // Leaves at most one chunk to go out with the ruler: 150000 blanks take two full chunks, then
  // 18928.
  while (blanks > kIndentChunk) {
    if (!out.write(chunk)) return;
    blanks -= kIndentChunk;
  }
  (void)out.write(std::string(static_cast<std::size_t>(blanks), ' ') + ruler);
}

}  // namespace vell
