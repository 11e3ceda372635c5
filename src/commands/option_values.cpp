/*
 * Turns parsed options and positional words into plain values, keeping no state between calls.
 * Missing input shows up as a fallback, an empty text or an empty optional, so callers have no
 * error to pass on.
 */
#include "commands/option_values.h"

#include "core/counts.h"
#include "core/utf8.h"

namespace vell {

PrintFormat read_print_format(const ParsedOptions& options) {
  PrintFormat format;
  if (options.flag(kCsv)) {
    format.layout = PrintLayout::Csv;
  } else if (options.flag(kLong)) {
    format.layout = PrintLayout::Long;
  }
  format.reverse = options.flag(kReverse);
  format.relative_dates = options.flag(kRelativeDates);
  format.decode_uris = options.flag(kDecodeUris);
  return format;
}

ListingOrder read_listing_order(const ParsedOptions& options) {
  return ListingOrder{options.text(kSort).value_or(std::string()), options.flag(kUnsorted),
                      options.flag(kReverse)};
}

PageOptions read_page_options(const ParsedOptions& options) {
  // The values are given by position, and the last three all come from text(), so swapping two of
  // them would still compile.
  return PageOptions{number_option(options), options.text(kExclude), options.text(kMaxId),
                     options.text(kSinceId)};
}

std::optional<std::uint64_t> number_option(const ParsedOptions& options) {
  const std::optional<std::string> text = options.text(kNumber);
  if (!text) return std::nullopt;
  // An unreadable number comes back just like an unset one; callers cannot tell the two apart.
  return parse_count(*text);
}

std::string string_or_default(const std::vector<std::string>& args, std::string_view fallback) {
  return args.empty() ? std::string(fallback) : args.front();
}

std::string string_or_default(const std::optional<std::string>& arg, std::string_view fallback) {
  return arg ? *arg : std::string(fallback);
}

std::vector<std::string> trim_each(const std::vector<std::string>& texts) {
  std::vector<std::string> trimmed;
  trimmed.reserve(texts.size());
  // A text of only white space stays as an empty entry, so results keep the positions of their
  // inputs.
  for (const std::string& text : texts) trimmed.emplace_back(trim_white_space(text));
  return trimmed;
}

std::string join_words(std::span<const std::string> words) {
  std::string joined;
  for (const std::string& word : words) {
    // Compares addresses, not contents, to spot the first word, so repeats still get their blank:
    // {"a", "a"} gives "a a".
    if (&word != words.data()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace vell
