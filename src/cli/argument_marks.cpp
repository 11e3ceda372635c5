/*
 * Marks arguments that the command-line parser would otherwise read in its own way, and takes the
 * marks off again later. mark_arguments belongs before parsing; the unmark functions then restore
 * the values and strip the marks from messages that quote them.
 */
#include "cli/argument_marks.h"

#include <CLI/Error.hpp>

namespace vell {

namespace {

bool is_long_option_with_empty_value(std::string_view argument) {
  // "--name=": a name of at least one character, the '=' last and only.
  return argument.size() > 3 && argument.starts_with("--") && argument.back() == '=' &&
         argument.find('=') == argument.size() - 1;
}

bool looks_like_list(std::string_view argument) {
  return argument.size() >= 2 && argument.front() == '[' && argument.back() == ']';
}

}  // namespace

std::vector<std::string> mark_arguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> marked;
  marked.reserve(arguments.size());
  bool options_ended = false;
  for (const std::string& argument : arguments) {
    // Tested first, so that a second "--" is marked as a value like everything else after the
    // first.
    if (options_ended) {
      marked.push_back(kValueMark + argument);
    } else if (argument == "--") {
      options_ended = true;
      marked.emplace_back(kEndOfOptions);
    } else if (is_long_option_with_empty_value(argument)) {
      marked.push_back(argument + kValueMark);
    } else if (looks_like_list(argument)) {
      marked.push_back(kValueMark + argument);
    } else {
      marked.push_back(argument);
    }
  }
  return marked;
}

std::string unmark_value(std::string value) {
  // Only one leading mark goes. The value of "--name=" is the mark alone and becomes an empty
  // string.
  if (value.starts_with(kValueMark)) return value.substr(1);
  return value;
}

std::string unmark_option_value(std::string value) {
  // The option took the separator for its value, so its own value is missing.
  if (value == kEndOfOptions) throw CLI::ValidationError("a value is required before '--'");
  return unmark_value(value);
}

std::string unmark_message(std::string message) {
  std::erase_if(message, [](char c) { return c == kValueMark || c == kEndOfOptions.front(); });
  return message;
}

}  // namespace vell
