// Positional arguments as texts: trimmed one by one, or joined into one.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vell {

// Copies of the texts without Unicode white space at either end, in order.
std::vector<std::string> trim_each(const std::vector<std::string>& texts);

// The words joined with one blank, nothing trimmed; empty for no words.
std::string join_words(std::span<const std::string> words);

}  // namespace vell
