// Reading an application/x-www-form-urlencoded text, as the token answers of
// the authorization flow come.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vell {

// Name -> value, as the WHATWG URL Standard parses the format: pieces between
// '&' (empty ones skipped), split at the first '=' (none: an empty value),
// '+' as a blank and "%XX" as that byte (any other '%' stays), then read as
// UTF-8 with ill-formed sequences replaced by U+FFFD. A repeated name keeps
// its last value.
std::map<std::string, std::string> parse_form_data(std::string_view text);

}  // namespace vell
