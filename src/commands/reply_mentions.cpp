#include "commands/reply_mentions.h"

#include <algorithm>

#include "core/ascii.h"
#include "core/utf8.h"
#include "records/names.h"

namespace vell {
namespace {

bool is_name_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '@';
}

// Every byte of a character beyond ASCII is above 0x7F, so trimming bytes
// trims whole characters.
std::string_view trim_to_name(std::string_view word) {
  while (!word.empty() && !is_name_byte(word.front())) word.remove_prefix(1);
  while (!word.empty() && !is_name_byte(word.back())) word.remove_suffix(1);
  return word;
}

}  // namespace

std::vector<std::string> extract_mentions(std::string_view text) {
  std::vector<std::string> names;
  for (const std::string& word : split_white_space(text)) {
    const std::string_view trimmed = trim_to_name(word);
    if (trimmed.size() > 1 && trimmed.front() == '@') names.emplace_back(trimmed.substr(1));
  }
  return names;
}

std::vector<std::string> remove_name_ignoring_case(std::vector<std::string> names,
                                                   std::string_view name) {
  std::erase_if(names,
                [&](const std::string& entry) { return equals_ignoring_ascii_case(entry, name); });
  return names;
}

std::vector<std::string> mention_names(const std::vector<std::string>& names) {
  std::vector<std::string> mentions;
  mentions.reserve(names.size());
  for (const std::string& name : names) {
    std::string mention(1, '@');
    mention += strip_at(name);
    mentions.push_back(std::move(mention));
  }
  return mentions;
}

}  // namespace vell
