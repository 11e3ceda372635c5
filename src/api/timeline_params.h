// The query of timeline-style reads, built from the command's options.
#pragma once

#include <cstdint>

#include "api/params.h"
#include "cli/parsed_options.h"

namespace vell {

// The page size a timeline asks for when `number` is unset or unreadable.
inline constexpr const char* kDefaultPageSize = "20";
// The largest page the service serves.
inline constexpr std::uint64_t kMaxPageSize = 100;

// In this order: "max_results" (the `number` option capped at 100, "20" when
// it is unset or unreadable), then "exclude", "until_id" (from `max_id`) and
// "since_id", each only when its option has a value; values as typed.
Params timeline_params(const ParsedOptions& options);

// timeline_params followed by standard_fields.
Params timeline_query(const ParsedOptions& options);

}  // namespace vell
