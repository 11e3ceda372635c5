// Parsing of the service's time texts.
#pragma once

#include <optional>
#include <string_view>

#include "records/instant.h"

namespace vell {

// The instant named by a time text in the v1.1 form ("Wed Oct 10 20:19:24
// +0000 2018") or as an RFC 3339 date-time ("2018-10-10T20:19:24.000Z"); the
// written offset is applied. Nothing for any other text, a date that does not
// exist, a weekday that disagrees with the date, a field out of range, an
// offset of 24 hours or more, or a year outside kMinYear..kMaxYear.
std::optional<Instant> parse_api_time(std::string_view text);

}  // namespace vell
