#include "commands/local.h"

#include "commands/command_rows.h"
#include "core/counts.h"

namespace vell {

namespace {

// The project's version, from the build.
constexpr std::string_view kVersion = VELL_VERSION;

constexpr std::size_t kRulerLength = 280;
// Blanks written per call for a large indent.
constexpr std::size_t kIndentChunk = 64 * 1024;

// '|' every 10, ':' every 5, '.' elsewhere; the marker numbers 20, 40, ...,
// 280 written just before their '|'.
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

// The indent and the ruler. An indent of any size is written in bounded
// pieces, stopping at the first failed write; the stream keeps that failure,
// and the run reports it at its end.
Expected<int, CliError> ruler(CommandContext& context) {
  OutputStream& out = context.console.out;
  std::uint64_t blanks = parse_indent(context.options.text(kIndent));
  const std::string line = build_ruler() + "\n";
  if (blanks <= kIndentChunk) {
    (void)out.write(std::string(static_cast<std::size_t>(blanks), ' ') + line);
    return 0;
  }
  const std::string chunk(kIndentChunk, ' ');
  while (blanks > kIndentChunk) {
    if (!out.write(chunk)) return 0;
    blanks -= kIndentChunk;
  }
  (void)out.write(std::string(static_cast<std::size_t>(blanks), ' ') + line);
  return 0;
}

// Extra words are ignored.
Expected<int, CliError> version(CommandContext& context) {
  show_version(context.console.out);
  return 0;
}

constexpr CommandRow kRows[] = {
    {.word = "ruler", .minimum = 0, .body = ruler, .needs = Needs::Nothing},
    {.word = "version", .minimum = 0, .body = version, .needs = Needs::Nothing},
};

}  // namespace

std::span<const CommandRow> local_commands() { return kRows; }

void show_version(OutputStream& out) { (void)out.write(std::string(kVersion) + "\n"); }

std::uint64_t parse_indent(const std::optional<std::string>& value) {
  return value ? parse_count(*value).value_or(0) : 0;
}

}  // namespace vell
