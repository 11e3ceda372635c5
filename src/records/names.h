// User and list names as people type them. Pure text: no checks, no
// requests.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vell {

// The text without its leading '@' characters; nothing else is touched.
std::string strip_at(std::string_view name);

// A user argument as the requests take it: as typed when `ids_given` (the
// command's `id` flag), else strip_at of it.
std::string strip_at_unless_id(std::string_view arg, bool ids_given);

// strip_at_unless_id of each argument, in order.
std::vector<std::string> strip_at_unless_ids(const std::vector<std::string>& args, bool ids_given);

// Each value as "@{value}", unchanged otherwise (no stripping).
std::vector<std::string> at_names(const std::vector<std::string>& values);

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
