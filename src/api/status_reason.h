// The standard reason phrases of HTTP status codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vell {

// The IANA registry's phrase for the codes 100 to 511 that have one.
std::optional<std::string_view> reason_phrase(std::uint16_t status);

}  // namespace vell
