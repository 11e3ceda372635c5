/*
 * Converts between calendar fields and seconds since 1970 by way of a day number, and measures the
 * distance between instants. Building an instant goes from date to days to seconds, takes off the
 * offset and then checks the range; splitting one runs the other way. Both date conversions count
 * years from March, which puts the leap day last. A leap second is carried as an extra billion
 * nanoseconds, which building, splitting and subtracting all have to honour.
 */
#include "records/instant.h"

#include <chrono>
#include <limits>

namespace vell {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int32_t kNanosPerSecond = 1'000'000'000;

// Rounds down where C++ division truncates toward zero: floor_div(-1, 400) is -1, not 0.
// Remainders taken from it are therefore never negative for the positive divisors used here.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool is_leap_year(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The date of a count of days since 1970-01-01 (days_from_civil undone).
CivilDate civil_from_days(std::int64_t days) {
  // Moves day 0 to 0000-03-01, the start of a 400-year era of 146097 days.
  const std::int64_t z = days + 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term keeps the era's final day,
  // 146096, in year 399 instead of 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. For 1970-01-01 `doy` is 306, so `mp` is 10: month 1, day 1, and
  // the year goes up by one because January closes the March-based year.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t min_seconds() { return days_from_civil({kMinYear, 1, 1}) * kSecondsPerDay; }
std::int64_t max_seconds() { return days_from_civil({kMaxYear + 1, 1, 1}) * kSecondsPerDay - 1; }

}  // namespace

int days_in_month(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_leap_year(year)) return 29;
  return kDays[month - 1];
}

// Howard Hinnant's days_from_civil, in 64-bit arithmetic.
std::int64_t days_from_civil(const CivilDate& date) {
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t yoe = y - era * 400;
  // January and February become months 10 and 11 of the year before; the next line then gives 0,
  // 31 and 61 days ahead of March, April and May.
  const std::int64_t mp = (date.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Adding 7 lifts a negative remainder: day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
int weekday_from_days(std::int64_t days) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::optional<Instant> instant_from_fields(const CivilDate& date, int hour, int minute, int second,
                                           std::int32_t nanos, std::int64_t offset_seconds) {
  // Callers hand in validated fields; the year is bounded well below the
  // point where these products could overflow.
  if (date.year < kMinYear - 1 || date.year > kMaxYear + 1) return std::nullopt;
  const bool leap_second = second == 60;
  Instant t;
  t.seconds = days_from_civil(date) * kSecondsPerDay + hour * 3600 + minute * 60 +
              (leap_second ? 59 : second) - offset_seconds;
  t.nanos = nanos + (leap_second ? kNanosPerSecond : 0);
  if (!instant_in_range(t)) return std::nullopt;
  return t;
}

bool instant_in_range(const Instant& t) {
  return t.seconds >= min_seconds() && t.seconds <= max_seconds();
}

CivilTime utc_fields(const Instant& t) {
  CivilTime out;
  // Split without multiplying back, which could overflow at the extremes.
  std::int64_t days = t.seconds / kSecondsPerDay;
  std::int64_t rest = t.seconds % kSecondsPerDay;
  // Second -1 splits into day 0 and rest -1, which becomes day -1 and 86399, that is 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  out.date = civil_from_days(days);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60) + (t.nanos >= kNanosPerSecond ? 1 : 0);
  out.weekday = weekday_from_days(days);
  return out;
}

std::int64_t whole_seconds_between(const Instant& then, const Instant& now) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t secs = 0;
  if (__builtin_sub_overflow(now.seconds, then.seconds, &secs)) {
    return now.seconds > then.seconds ? kMax : kMin;
  }
  // |nanos difference| < 2e9: fold it into the seconds so that both parts
  // share one sign, then drop the fraction toward zero.
  std::int64_t nanos = static_cast<std::int64_t>(now.nanos) - then.nanos;
  // A leap second can push the difference past a billion: from 23:59:59.0 to 23:59:60.5 is
  // 1,500,000,000 nanos, counted as one second.
  while (nanos >= kNanosPerSecond) {
    nanos -= kNanosPerSecond;
    if (secs == kMax) return kMax;
    ++secs;
  }
  while (nanos <= -kNanosPerSecond) {
    nanos += kNanosPerSecond;
    if (secs == kMin) return kMin;
    --secs;
  }
  // Opposite signs mean `secs` overshoots. From 0.9 s to 2.1 s it is 2 with -800,000,000 nanos, so
  // the answer is 1.
  if (secs > 0 && nanos < 0) --secs;
  if (secs < 0 && nanos > 0) ++secs;
  return secs;
}

Instant current_instant() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
  Instant t;
  t.seconds = floor_div(ns, kNanosPerSecond);
  t.nanos = static_cast<std::int32_t>(ns - t.seconds * kNanosPerSecond);
  return t;
}

}  // namespace vell
