// A point on the UTC time line with nanosecond resolution, and the calendar
// arithmetic (proleptic Gregorian) behind it. Our own code: the C library's
// time functions stop at the years that time_t and struct tm can hold and
// know nothing of leap seconds.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace vell {

// Seconds since 1970-01-01T00:00:00Z and the nanoseconds of that second.
// `nanos` is below 1,000,000,000 except during a leap second: 23:59:60.5 is
// held as second 23:59:59 with nanos 1,500,000,000, so that it orders after
// every other instant of that minute and before the next minute.
struct Instant {
  std::int64_t seconds = 0;
  std::int32_t nanos = 0;

  friend auto operator<=>(const Instant&, const Instant&) = default;
};

// The years an instant may lie in (inclusive); texts naming other years are
// refused by the parsers.
inline constexpr std::int64_t kMinYear = -262143;
inline constexpr std::int64_t kMaxYear = 262142;

struct CivilDate {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// UTC calendar fields of an instant.
struct CivilTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;   // 60 during a leap second
  int weekday = 4;  // 0 = Sunday
};

int days_in_month(std::int64_t year, int month);
// Days since 1970-01-01 of a valid date.
std::int64_t days_from_civil(const CivilDate& date);
// 0 = Sunday.
int weekday_from_days(std::int64_t days);

// The instant of a date and time of day written with a UTC offset (seconds
// east of UTC). `second` may be 60 and `nanos` is 0..999,999,999. Nothing
// when the resulting UTC date lies outside kMinYear..kMaxYear.
std::optional<Instant> instant_from_fields(const CivilDate& date, int hour, int minute, int second,
                                           std::int32_t nanos, std::int64_t offset_seconds);

// Whether the instant's UTC date lies within kMinYear..kMaxYear.
bool instant_in_range(const Instant& t);

CivilTime utc_fields(const Instant& t);

// now - then in whole seconds, the fraction dropped toward zero; saturates
// instead of overflowing.
std::int64_t whole_seconds_between(const Instant& then, const Instant& now);

// The system clock.
Instant current_instant();

}  // namespace vell
