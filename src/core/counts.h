// Counts as text: read from what the user typed, and written as grouped
// decimal or with their noun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vell {

// A count as typed: one optional leading '+', then ASCII digits only (leading
// zeros allowed), at most 2^64-1. No trimming. Anything else gives nothing.
std::optional<std::uint64_t> parse_count(std::string_view text);

// Decimal with a ',' before every third digit from the right: 1234567 gives
// "1,234,567", -1234 gives "-1,234".
std::string number_with_delimiter(std::int64_t n);

// "{count} {noun}": the singular for exactly 1, else the plural when given,
// else the singular with an "s".
std::string pluralize(std::size_t count, std::string_view singular,
                      std::optional<std::string_view> plural = std::nullopt);

}  // namespace vell
