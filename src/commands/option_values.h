// What a body reads of its command line: the chosen command's options turned
// once into the plain values that the printers, the listing orders and the
// request builders take, and the positional arguments as texts. Every body
// reads them through these, so that each option means the same everywhere.
// None of them fails: an option the command does not define, one that is
// unset, and one of the other kind all read as unset and fall back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/timeline_params.h"
#include "cli/parsed_options.h"
#include "output/print_format.h"
#include "records/listing_order.h"

namespace vell {

// The layout (`csv`, which wins, else `long`, else the human one), `reverse`,
// `relative_dates` and `decode_uris`.
PrintFormat read_print_format(const ParsedOptions& options);

// `sort` (empty when unset), `unsorted` and `reverse`.
ListingOrder read_listing_order(const ParsedOptions& options);

// `number` (read by number_option), `exclude`, `max_id` and `since_id`.
PageOptions read_page_options(const ParsedOptions& options);

// The `number` option read by parse_count; nothing when it is unset or
// unreadable.
std::optional<std::uint64_t> number_option(const ParsedOptions& options);

// A copy of the first positional argument (an empty one included), or of
// `fallback` when there is none.
std::string string_or_default(const std::vector<std::string>& args, std::string_view fallback);
// The same for an argument that may be absent.
std::string string_or_default(const std::optional<std::string>& arg, std::string_view fallback);

// Copies of the texts without Unicode white space at either end, in order.
std::vector<std::string> trim_each(const std::vector<std::string>& texts);

// The words joined with one blank, nothing trimmed; empty for no words.
std::string join_words(std::span<const std::string> words);

}  // namespace vell
