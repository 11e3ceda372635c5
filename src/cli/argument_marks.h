// Three habits of CLI11 that would change what the user typed: it splits a
// value shaped like [a,b] into the values a and b; it reads `--name=` as
// `--name` followed by the next argument as its value; and a `--` typed
// after a command word ends that command's parse instead of making the rest
// its arguments. The arguments are therefore marked before parsing with
// bytes that valid UTF-8 never holds, and every value is unmarked again as
// it is read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vell {

inline constexpr char kValueMark = '\xff';
// What the first `--` becomes: a positional word, dropped from `args`.
inline constexpr std::string_view kEndOfOptions = "\xfe--";

// The arguments (without the program's path) marked for parsing:
// - `--name=` becomes `--name=` and the mark (an empty value once unmarked);
// - a word that starts with '[' and ends with ']' gets the mark in front;
// - the first `--` becomes kEndOfOptions and every word after it gets the
//   mark in front, so that none is taken for an option or a command.
std::vector<std::string> mark_arguments(const std::vector<std::string>& arguments);

// The value without its mark.
std::string unmark_value(std::string value);

// A value option's value: unmarked; CLI11's ValidationError when it is the
// end of options, which is no value.
std::string unmark_option_value(std::string value);

// A parser message without any mark bytes.
std::string unmark_message(std::string message);

}  // namespace vell
