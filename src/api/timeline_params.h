// The query of timeline-style reads, built from the page options that the
// command read from its `number`, `exclude`, `max_id` and `since_id` options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/params.h"

namespace vell {

// The page size a timeline asks for when `number` is unset or unreadable.
inline constexpr const char* kDefaultPageSize = "20";
// The largest page the service serves.
inline constexpr std::uint64_t kMaxPageSize = 100;

struct PageOptions {
  std::optional<std::uint64_t> number;  // none: unset or unreadable
  std::optional<std::string> exclude;
  std::optional<std::string> max_id;
  std::optional<std::string> since_id;
};

// In this order: "max_results" (`number` capped at 100, "20" without it),
// then "exclude", "until_id" (from `max_id`) and "since_id", each only when it
// has a value; values as typed.
Params timeline_params(const PageOptions& page);

// timeline_params followed by standard_fields.
Params timeline_query(const PageOptions& page);

}  // namespace vell
