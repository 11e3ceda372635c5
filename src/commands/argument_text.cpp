/*
 * Turns positional arguments into new strings, leaving the caller's words untouched.
 */
#include "commands/argument_text.h"

#include "core/utf8.h"

namespace vell {

std::vector<std::string> trim_each(const std::vector<std::string>& texts) {
  std::vector<std::string> trimmed;
  trimmed.reserve(texts.size());
  for (const std::string& text : texts) trimmed.emplace_back(trim_white_space(text));
  return trimmed;
}

std::string join_words(std::span<const std::string> words) {
  std::string joined;
  for (const std::string& word : words) {
    // Compares addresses, not contents, so a later word equal to the first still gets its blank.
    if (&word != words.data()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace vell
