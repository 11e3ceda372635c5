// The `ruler` command: a 280-character ruler, optionally indented.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/parsed_options.h"
#include "core/console.h"

namespace vell {

// The number of blanks that an `indent` value asks for: digits, with one
// optional leading '+', that fit in 64 bits; anything else gives 0.
std::uint64_t parse_indent(const std::optional<std::string>& value);

// '|' every 10, ':' every 5, '.' elsewhere; the marker numbers 20, 40, ...,
// 280 written just before their '|'.
std::string build_ruler();

// Writes the indent, the ruler and a line feed. An indent of any size is
// written in bounded pieces, stopping at the first failed write; failures
// are otherwise ignored.
void render_ruler(const ParsedOptions& options, OutputStream& out);

}  // namespace vell
