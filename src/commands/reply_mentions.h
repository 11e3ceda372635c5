// The names a reply is addressed to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vell {

// The names mentioned in a text: each white-space separated word, trimmed
// at both ends of everything but ASCII letters, digits, '_' and '@', that
// starts with '@' and is longer than it, without that first '@' ("@@bob,"
// gives "@bob"). In text order, repeats kept.
std::vector<std::string> extract_mentions(std::string_view text);

// `names` without the entries equal to `name` ignoring ASCII case.
std::vector<std::string> remove_name_ignoring_case(std::vector<std::string> names,
                                                   std::string_view name);

// Each name as "@" followed by the name without its leading '@' characters.
std::vector<std::string> mention_names(const std::vector<std::string>& names);

}  // namespace vell
