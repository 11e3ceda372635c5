/*
 * Checks how API timestamps are read and how times and counts are shown. Text goes through
 * parse_api_time, which takes a weekday-first form or RFC 3339 and yields an Instant of Unix
 * seconds and nanoseconds, or nothing. Such instants feed csv_time, which stays in UTC, ls_time,
 * which follows the local zone, and time_ago_in_words. Many inputs are built by utc(), so a parser
 * fault also shows up in the printing tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/counts.h"
#include "records/api_time.h"
#include "records/time_format.h"
#include "support/instant_printer.h"
#include "support/zone_guard.h"

namespace vell {
namespace {

// 2018-10-10T20:19:24Z
constexpr std::int64_t kOct10 = 1539202764;

// A text that does not parse is a non-fatal failure and becomes a default Instant, so the calling
// test runs on and may fail again further down.
Instant utc(const char* rfc3339) {
  auto t = parse_api_time(rfc3339);
  EXPECT_TRUE(t.has_value()) << rfc3339;
  return t.value_or(Instant{});
}

using testing::ZoneGuard;

TEST(ParseApiTime, V1Form) {
  struct Case {
    const char* text;
    std::optional<Instant> time;
  };
  const Instant oct10{kOct10, 0};
  // An offset of -05:30 lies behind UTC, so UTC is 5 h 30 min later: 20:19:24 becomes 01:49:24 on
  // October 11.
  const Instant oct11{kOct10 + 5 * 3600 + 30 * 60, 0};
  // Some literals are split because a hex escape takes in all hex digits after it: \x92 directly
  // before 0530 would be one oversized escape. Offsets are subtracted, so +2359 moves the time
  // back by 23 * 3600 + 59 * 60 = 86340 seconds. Second 60 is held as second 59 with 1'000'000'000
  // nanoseconds, hence kOct10 + 35 for 20:19:60.
  const Case cases[] = {
      {"Wed Oct 10 20:19:24 +0000 2018", oct10},
      {"wed OCT 10 20:19:24 +0000 2018", oct10},
      {"Wed Oct 10 20:19:24 -0530 2018", oct11},
      {"Wed Oct 10 20:19:24 -05:30 2018", oct11},
      {"Wed Oct 10 20:19:24 -05 30 2018", oct11},
      {"Wed Oct 10 20:19:24 \xE2\x88\x92"
       "0530 2018",
       oct11},
      {"Wed Oct 10 20:19:24 +2359 2018", Instant{kOct10 - 86340, 0}},
      {"Wed  Oct   10 20:19:24+0000 2018", oct10},
      {"WedOct10 20:19:24 +00002018", oct10},
      {"Wed Oct 10 20: 19: 24 +0000 2018", oct10},
      {"Wed Oct 10\xC2\xA0"
       "20:19:24\xE3\x80\x80+0000 2018",
       oct10},
      {"Wed Oct 10 20:19:60 +0000 2018", Instant{kOct10 + 35, 1'000'000'000}},
      {"Thu Jan  1 0:0:0 +0000 1970", Instant{0, 0}},
      {"Sat Jan 1 00:00:00 +0000 0", Instant{-62167219200, 0}},
      {"Thu Feb 29 00:00:00 +0000 2024", utc("2024-02-29T00:00:00Z")},
      {"Sat Jan 01 00:00:00 +0000 +10000", Instant{253402300800, 0}},
      {"Sat Jan 01 00:00:00 +0000 -10000", Instant{-377736739200, 0}},
      // The outermost years an instant holds, judged after the offset.
      {"Mon Dec 31 23:59:59 +0000 +262142", Instant{8210266876799, 0}},
      {"Tue Jan 01 00:30:00 +0100 +262143", Instant{8210266875000, 0}},
      {"Thu Jan 01 00:00:00 +0000 -262143", Instant{-8334601228800, 0}},
      {"Tue Jan 01 00:00:00 +0000 +262143", std::nullopt},
      {"Wed Dec 31 23:59:59 +0000 -262144", std::nullopt},
      // Refusals.
      {"Thu Oct 10 20:19:24 +0000 2018", std::nullopt},  // a Wednesday
      {"Wed Oct 10 20:19:24 Z 2018", std::nullopt},
      {"Wed Oct 10 20:19:24 +0 2018", std::nullopt},
      // Read by the rules this is offset +00:20 in the year 18, a Wednesday too.
      {"Wed Oct 10 20:19:24 +00 2018", utc("0018-10-10T20:19:24+00:20")},
      {"Wed Oct 10 20:19:24 +0060 2018", std::nullopt},
      {"Wed Oct 10 20:19:24 +2400 2018", std::nullopt},
      {" Wed Oct 10 20:19:24 +0000 2018", std::nullopt},
      {"Wed Oct 10 20:19:24 +0000 2018 ", std::nullopt},
      {"Wed Oct 10 20 :19:24 +0000 2018", std::nullopt},
      {"Wed Oct 10 20:19:24 +0000 02018", std::nullopt},
      {"Wednesday Oct 10 20:19:24 +0000 2018", std::nullopt},
      {"Wed October 10 20:19:24 +0000 2018", std::nullopt},
      {"Wed Oct 101 20:19:24 +0000 2018", std::nullopt},
      {"Wed Oct 10 24:19:24 +0000 2018", std::nullopt},
      {"Wed Oct 10 20:60:24 +0000 2018", std::nullopt},
      {"Wed Oct 10 20:19:61 +0000 2018", std::nullopt},
      {"Thu Feb 29 00:00:00 +0000 2023", std::nullopt},
      {"Wed Oct 10 20:19:24 +0000 +999999999999999999999", std::nullopt},
      {"Wed Oct 10 20:19:24 +0000 -", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_api_time(c.text), c.time) << c.text;
}

TEST(ParseApiTime, Rfc3339) {
  struct Case {
    const char* text;
    std::optional<Instant> time;
  };
  const Instant oct10{kOct10, 0};
  // This form is stricter than the weekday-first one: the offset needs its colon and its minutes,
  // and the month needs two digits. Fraction digits past the ninth are cut, not rounded. A
  // fraction on a leap second adds to the extra second, so 60.25 gives 1'250'000'000 nanoseconds.
  const Case cases[] = {
      {"2018-10-10T20:19:24.000Z", oct10},
      {"2018-10-10t20:19:24z", oct10},
      {"2018-10-10 20:19:24+02:00", Instant{kOct10 - 7200, 0}},
      {"2018-10-10T20:19:24\xE2\x88\x92"
       "01:00",
       Instant{kOct10 + 3600, 0}},
      {"2018-10-10T20:19:24.5Z", Instant{kOct10, 500'000'000}},
      {"2018-10-10T20:19:24.123456789999Z", Instant{kOct10, 123'456'789}},
      {"2016-12-31T23:59:60.25Z", Instant{1483228799, 1'250'000'000}},
      {"0000-01-01T00:00:00Z", Instant{-62167219200, 0}},
      {"2018-10-10T20:19:24", std::nullopt},
      {"2018-10-10T20:19:24+0200", std::nullopt},
      {"2018-10-10T20:19:24+02", std::nullopt},
      {"2018-10-10T20:19:24+24:00", std::nullopt},
      {"2018-10-10T20:19:24+01:60", std::nullopt},
      {"2018-02-30T00:00:00Z", std::nullopt},
      {"2018-10-10T24:00:00Z", std::nullopt},
      {"2018-10-10T20:19:24.Z", std::nullopt},
      {"2018-10-10T20:19:24Z ", std::nullopt},
      {"2018-10-10X20:19:24Z", std::nullopt},
      {"2018-1-10T20:19:24Z", std::nullopt},
      {"2018-10-10T20:19Z", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_api_time(c.text), c.time) << c.text;
}

// Keeping the leap second in the nanoseconds lets a comparison by seconds, then nanoseconds, order
// it: {1483228799, 999'000'000}, {1483228799, 1'000'000'000}, {1483228800, 0}. The printer has to
// turn it back into second 60.
TEST(ParseApiTime, LeapSecondOrdersWithinItsMinute) {
  const Instant before = utc("2016-12-31T23:59:59.999Z");
  const Instant leap = utc("2016-12-31T23:59:60Z");
  const Instant after = utc("2017-01-01T00:00:00Z");
  EXPECT_LT(before, leap);
  EXPECT_LT(leap, after);
  EXPECT_EQ(csv_time(leap), "2016-12-31 23:59:60 +0000");
}

TEST(CsvTime, UtcWithoutFraction) {
  // The fraction is dropped, not rounded; rounding .999 would show second 06.
  EXPECT_EQ(csv_time(utc("2024-01-02T03:04:05.999+00:00")), "2024-01-02 03:04:05 +0000");
  EXPECT_EQ(csv_time(*parse_api_time("Wed Oct 10 20:19:24 -0530 2018")),
            "2018-10-11 01:49:24 +0000");
  EXPECT_EQ(csv_time(Instant{-1, 0}), "1969-12-31 23:59:59 +0000");
  EXPECT_EQ(csv_time(utc("0099-03-01T00:00:00Z")), "0099-03-01 00:00:00 +0000");
}

TEST(LsTime, CutOffAtOneHundredEightyDays) {
  ZoneGuard zone("UTC0");
  const Instant now = utc("2024-07-20T12:00:00.5Z");
  // 180 days are 180 * 86400 = 15'552'000 seconds. A time exactly that old shows its year, and one
  // nanosecond younger it shows the clock time. Future times show the clock time too, even years
  // ahead.
  const Instant cutoff{now.seconds - 15'552'000, now.nanos};
  EXPECT_EQ(ls_time(std::nullopt, false, now), "");
  EXPECT_EQ(ls_time(std::nullopt, true, now), "");
  EXPECT_EQ(ls_time(cutoff, false, now), "Jan 22  2024");
  EXPECT_EQ(ls_time(Instant{cutoff.seconds, cutoff.nanos + 1}, false, now), "Jan 22 12:00");
  EXPECT_EQ(ls_time(utc("2024-03-05T14:07:00Z"), false, now), "Mar  5 14:07");
  EXPECT_EQ(ls_time(utc("2023-03-05T14:07:00Z"), false, now), "Mar  5  2023");
  EXPECT_EQ(ls_time(utc("2030-12-25T09:30:00Z"), false, now), "Dec 25 09:30");

  const Instant ahead{now.seconds + 300, now.nanos};
  const Instant behind{now.seconds - 300, now.nanos};
  EXPECT_EQ(ls_time(ahead, true, now), "5 minutes ago");
  EXPECT_EQ(ls_time(behind, true, now), "5 minutes ago");
}

TEST(LsTime, LocalZoneUsesTheOffsetOfTheTimeItself) {
  // This zone is five hours behind UTC in winter and four in summer. Since now falls in summer,
  // using its offset for the February time would give 08:00 instead of 07:00.
  ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
  const Instant now = utc("2024-07-20T12:00:00Z");
  EXPECT_EQ(ls_time(utc("2024-02-01T12:00:00Z"), false, now), "Feb  1 07:00");
  EXPECT_EQ(ls_time(utc("2024-07-15T12:00:00Z"), false, now), "Jul 15 08:00");
  // The local date decides the day and year shown.
  EXPECT_EQ(ls_time(utc("2023-01-01T03:00:00Z"), false, now), "Dec 31  2022");
  // CSV times stay in UTC whatever the zone.
  EXPECT_EQ(csv_time(utc("2024-07-15T12:00:00Z")), "2024-07-15 12:00:00 +0000");
}

TEST(LsTime, NamesDoNotFollowTheLocale) {
  ZoneGuard zone("UTC0");
  const char* old = std::setlocale(LC_TIME, nullptr);
  // A later setlocale call may overwrite the storage behind the returned pointer, so the name is
  // copied first. The locale is process-wide, and without the restore at the end it would leak
  // into later tests.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_TIME, "de_DE.UTF-8");  // may be missing; then this checks the C locale
  const Instant now = utc("2024-07-20T12:00:00Z");
  EXPECT_EQ(ls_time(utc("2024-05-03T01:02:00Z"), false, now), "May  3 01:02");
  std::setlocale(LC_TIME, saved.c_str());
}

TEST(TimeAgoInWords, Thresholds) {
  const Instant now{1'700'000'000, 0};
  struct Case {
    std::int64_t seconds;
    std::int32_t nanos;
    const char* words;
  };
  // Seconds are cut to whole ones, while minutes round to the nearest: 149 s gives 2, 150 s gives
  // 3, and 3570 s gives 60 minutes because an hour starts at 3600 s. A day starts at 23.5 hours
  // (84600 s), a month at 29.5 days (2548800 s) and a year at 11.5 months of 365 / 12 days
  // (30222000 s).
  const Case cases[] = {
      {0, 0, "a split second"},   {0, 900'000'000, "a split second"},
      {1, 0, "a second"},         {1, 999'999'999, "a second"},
      {2, 0, "2 seconds"},        {59, 0, "59 seconds"},
      {60, 0, "a minute"},        {119, 0, "a minute"},
      {120, 0, "2 minutes"},      {149, 0, "2 minutes"},
      {150, 0, "3 minutes"},      {3569, 0, "59 minutes"},
      {3570, 0, "60 minutes"},    {3600, 0, "an hour"},
      {7199, 0, "an hour"},       {7200, 0, "2 hours"},
      {84599, 0, "23 hours"},     {84600, 0, "a day"},
      {172799, 0, "a day"},       {172800, 0, "2 days"},
      {2548799, 0, "29 days"},    {2548800, 0, "a month"},
      {5183999, 0, "a month"},    {5184000, 0, "2 months"},
      {30221999, 0, "11 months"}, {30222000, 0, "a year"},
      {63071999, 0, "a year"},    {63072000, 0, "2 years"},
      {315360000, 0, "10 years"},
  };
  for (const Case& c : cases) {
    // The distance is symmetric.
    const Instant past{now.seconds - c.seconds, -c.nanos};
    // Nanoseconds stay non-negative, so a negative rest borrows a second: 1 s and 999'999'999 ns
    // before now is {1'699'999'998, 1}. Going forward needs no carry, as now has zero nanoseconds.
    const Instant earlier =
        past.nanos < 0 ? Instant{past.seconds - 1, past.nanos + 1'000'000'000} : past;
    const Instant later{now.seconds + c.seconds, c.nanos};
    EXPECT_EQ(time_ago_in_words(earlier, now), c.words) << c.seconds << "s back";
    EXPECT_EQ(time_ago_in_words(later, now), c.words) << c.seconds << "s ahead";
  }
}

TEST(TimeAgoInWords, ExtremeInstantsDoNotOverflow) {
  ZoneGuard zone("UTC0");
  const Instant lowest{INT64_MIN, 0};
  const Instant highest{INT64_MAX, 999'999'999};
  EXPECT_EQ(time_ago_in_words(lowest, highest), time_ago_in_words(highest, lowest));
  // The span is almost 2^64 seconds, twice what a signed 64-bit count holds, yet the text is that
  // of 2^63 seconds: 2^63 / 31'536'000 is about 292471208677.54, rounded up. The distance is thus
  // held at a limit instead of wrapping.
  EXPECT_EQ(time_ago_in_words(lowest, highest), "292471208678 years");
  EXPECT_EQ(time_ago_in_words(Instant{INT64_MIN, 0}, Instant{0, 0}), "292471208678 years");
  // Far beyond what the C library converts: shown in UTC, and no overflow.
  EXPECT_EQ(ls_time(lowest, false, Instant{0, 0}), "Jan 27  -292277022657");
  // Taking 180 days off the smallest possible now would overflow; the epoch must still count as
  // recent here.
  EXPECT_EQ(ls_time(Instant{0, 0}, false, lowest), "Jan  1 00:00");
  EXPECT_EQ(csv_time(highest), "+292277026596-12-04 15:30:07 +0000");
}

TEST(Counts, NumberWithDelimiter) {
  struct Case {
    std::int64_t n;
    const char* text;
  };
  // The sign is not a digit, so -999 gets no comma. INT64_MIN has no positive int64_t counterpart,
  // so negating it as int64_t before formatting would overflow.
  const Case cases[] = {
      {0, "0"},
      {100, "100"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1234, "-1,234"},
      {INT64_MAX, "9,223,372,036,854,775,807"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(number_with_delimiter(c.n), c.text) << c.n;
}

// Zero takes the plural. Without a third argument the plural is the word plus an s, and with a
// count of 1 a given plural goes unused.
TEST(Counts, Pluralize) {
  EXPECT_EQ(pluralize(1, "member"), "1 member");
  EXPECT_EQ(pluralize(0, "user"), "0 users");
  EXPECT_EQ(pluralize(2, "tweet"), "2 tweets");
  EXPECT_EQ(pluralize(3, "more user", "more users"), "3 more users");
  EXPECT_EQ(pluralize(1, "more user", "more users"), "1 more user");
}

}  // namespace
}  // namespace vell
