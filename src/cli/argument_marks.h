// Two habits of CLI11 that would change what the user typed: it splits a
// value shaped like [a,b] into the values a and b, and it reads `--name=`
// as `--name` followed by the next argument as its value. Such arguments
// are marked before parsing with a byte that valid UTF-8 never holds, and
// every value is unmarked again by a transform on its option.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vell {

inline constexpr char kValueMark = '\xff';

// The arguments (without the program's path) with the two shapes marked:
// `--name=` becomes `--name=` and the mark (an empty value once unmarked);
// a word that starts with '[' and ends with ']' gets the mark in front.
// Options are only looked for before a `--` terminator.
std::vector<std::string> mark_arguments(const std::vector<std::string>& arguments);

// The value without its mark.
std::string unmark_value(std::string value);

}  // namespace vell
