#include "api/option_reads.h"

#include <limits>

namespace vell {

std::string string_or_default(const std::vector<std::string>& args, std::string_view fallback) {
  return args.empty() ? std::string(fallback) : args.front();
}

std::string string_or_default(const std::optional<std::string>& arg, std::string_view fallback) {
  return arg ? *arg : std::string(fallback);
}

bool flag_option(const ParsedOptions& options, std::string_view name) { return options.flag(name); }

std::optional<std::uint64_t> parse_count(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::uint64_t> number_option(const ParsedOptions& options) {
  const std::optional<std::string> text = options.text("number");
  if (!text) return std::nullopt;
  return parse_count(*text);
}

}  // namespace vell
