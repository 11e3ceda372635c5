// Display texts of instants: local display times, CSV times and distances in
// words. Month names come from our own table, whatever the locale.
#pragma once

#include <optional>
#include <string>

#include "records/instant.h"

namespace vell {

// Seconds before now beyond which a display time shows its year instead of
// its time of day (180 days).
inline constexpr std::int64_t kRecentSeconds = 15'552'000;

// The display time of a record in the local zone (TZ read anew on each call):
// "Mar  5 14:07" when the time is later than now minus 180 days (the future
// included), else "Mar  5  2023"; with `relative_dates` "{} ago" with the
// distance to now. The empty text when there is no time.
std::string ls_time(const std::optional<Instant>& time, bool relative_dates, const Instant& now);

// "%Y-%m-%d %H:%M:%S +0000": the instant in UTC, without fraction.
std::string csv_time(const Instant& time);

// The distance between two instants in words ("a minute", "3 hours", ...);
// the order of the two does not matter.
std::string time_ago_in_words(const Instant& time, const Instant& now);

}  // namespace vell
