// The user arguments of a command as the requests take them: screen names
// without their leading '@' characters, or ids as typed under the `id` flag.
// Pure: no requests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/parsed_options.h"

namespace vell {

// One text per argument, in order: as typed when `ids_given`, else without
// its leading '@' characters.
std::vector<std::string> user_args(const std::vector<std::string>& args, bool ids_given);

// The same for one argument.
std::string user_arg(std::string_view arg, bool ids_given);

// user_arg under the command's own `id` flag.
std::string user_arg_by_option(const ParsedOptions& options, std::string_view arg);

// Each argument without its leading '@' characters, in order.
std::vector<std::string> strip_at_each(const std::vector<std::string>& args);

// Each value as "@{value}", unchanged otherwise (no stripping).
std::vector<std::string> at_names(const std::vector<std::string>& values);

}  // namespace vell
