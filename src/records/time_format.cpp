#include "records/time_format.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace vell {
namespace {

constexpr const char* kMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Local calendar fields of an instant, with the zone's offset in force at that
// instant. The zone is read anew each time so that a changed TZ is seen.
// Where the C library cannot convert (years beyond struct tm), UTC is used.
CivilTime local_fields(const Instant& t) {
  tzset();
  const auto secs = static_cast<std::time_t>(t.seconds);
  std::tm tm{};
  if (static_cast<std::int64_t>(secs) == t.seconds && localtime_r(&secs, &tm) != nullptr) {
    CivilTime out;
    out.date = {static_cast<std::int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday};
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    return out;
  }
  return utc_fields(t);
}

// %Y: four digits for the years 0 to 9999, else a sign and at least four.
std::string year_text(std::int64_t year) {
  char buf[32];
  if (year >= 1000 && year <= 9999) return std::to_string(year);
  if (year >= 0 && year <= 9999) {
    std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(year));
  } else {
    std::snprintf(buf, sizeof buf, "%+05lld", static_cast<long long>(year));
  }
  return buf;
}

const char* month_abbrev(int month) {
  return month >= 1 && month <= 12 ? kMonthAbbrev[month - 1] : "???";
}

// Halves away from zero, then to a signed 64-bit integer, saturating.
std::int64_t round_saturating(double x) {
  const double r = std::round(x);
  if (!(r < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::max();
  if (r < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::string count_phrase(double quotient, const char* unit) {
  return std::to_string(round_saturating(quotient)) + " " + unit;
}

}  // namespace

std::string ls_time(const std::optional<Instant>& time, bool relative_dates, const Instant& now) {
  if (!time) return {};
  if (relative_dates) return time_ago_in_words(*time, now) + " ago";

  Instant cutoff = now;
  cutoff.seconds = now.seconds < std::numeric_limits<std::int64_t>::min() + kRecentSeconds
                       ? std::numeric_limits<std::int64_t>::min()
                       : now.seconds - kRecentSeconds;
  const bool recent = *time > cutoff;
  const CivilTime local = local_fields(*time);
  char buf[64];
  if (recent) {
    std::snprintf(buf, sizeof buf, "%s %2d %02d:%02d", month_abbrev(local.date.month),
                  local.date.day, local.hour, local.minute);
  } else {
    std::snprintf(buf, sizeof buf, "%s %2d  %s", month_abbrev(local.date.month), local.date.day,
                  year_text(local.date.year).c_str());
  }
  return buf;
}

std::string csv_time(const Instant& time) {
  const CivilTime utc = utc_fields(time);
  // Written digit by digit: a listing formats one time per record.
  std::string out = year_text(utc.date.year);
  const auto two = [&out](char lead, int value) {
    out += lead;
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
  };
  out.reserve(out.size() + 21);
  two('-', utc.date.month);
  two('-', utc.date.day);
  two(' ', utc.hour);
  two(':', utc.minute);
  two(':', utc.second);
  out += " +0000";
  return out;
}

std::string time_ago_in_words(const Instant& time, const Instant& now) {
  const std::int64_t diff = whole_seconds_between(time, now);
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t s =
      diff < 0 ? 0 - static_cast<std::uint64_t>(diff) : static_cast<std::uint64_t>(diff);
  const double m = static_cast<double>(s) / 60.0;
  if (m < 1) {
    if (s == 0) return "a split second";
    if (s == 1) return "a second";
    return std::to_string(s) + " seconds";
  }
  if (m < 2) return "a minute";
  if (m < 60) return count_phrase(m, "minutes");
  if (m < 120) return "an hour";
  if (m < 1410) return count_phrase(m / 60, "hours");
  if (m < 2880) return "a day";
  if (m < 42480) return count_phrase(m / 1440, "days");
  if (m < 86400) return "a month";
  if (m < 503700) return count_phrase(m / 43800, "months");
  if (m < 1051200) return "a year";
  return count_phrase(m / 525600, "years");
}

}  // namespace vell
