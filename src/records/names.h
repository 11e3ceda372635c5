// User and list names as people type them.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vell {

// The text without its leading '@' characters; nothing else is touched.
std::string strip_at(std::string_view name);

// The slug form of a list name: ASCII letters lowercased, ASCII digits and
// '_' kept, every run of other characters (blanks, punctuation, '-', any
// non-ASCII character) one '-', and no '-' at either end.
std::string list_slug(std::string_view name);

// (owner, list) of a list argument "[owner/]list": split at the first '/',
// the owner without its leading '@' characters and the list part as it
// stands; without a '/', `default_owner` unchanged and the whole argument.
std::pair<std::string, std::string> split_owner_list(std::string_view argument,
                                                     std::string_view default_owner);

}  // namespace vell
