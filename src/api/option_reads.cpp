#include "api/option_reads.h"

namespace vell {

std::string string_or_default(const std::vector<std::string>& args, std::string_view fallback) {
  return args.empty() ? std::string(fallback) : args.front();
}

std::string string_or_default(const std::optional<std::string>& arg, std::string_view fallback) {
  return arg ? *arg : std::string(fallback);
}

bool flag_option(const ParsedOptions& options, OptionName name) { return options.flag(name); }

std::optional<std::uint64_t> number_option(const ParsedOptions& options) {
  const std::optional<std::string> text = options.text(kNumber);
  if (!text) return std::nullopt;
  return parse_count(*text);
}

}  // namespace vell
