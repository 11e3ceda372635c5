// Typed reads of the chosen command's parsed options and arguments. None of
// them fails: an option the command does not define, one that is unset, and
// one of the other kind all read as unset and fall back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parsed_options.h"
#include "core/counts.h"

namespace vell {

// A copy of the first positional argument (an empty one included), or of
// `fallback` when there is none.
std::string string_or_default(const std::vector<std::string>& args, std::string_view fallback);
// The same for an argument that may be absent.
std::string string_or_default(const std::optional<std::string>& arg, std::string_view fallback);

// The flag's value; false when the command does not define it, it was not
// given, or the option holds text.
bool flag_option(const ParsedOptions& options, OptionName name);

// The `number` option read by parse_count; nothing when it is unset.
std::optional<std::uint64_t> number_option(const ParsedOptions& options);

}  // namespace vell
