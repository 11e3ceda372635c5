// The time parsers and formatters: the input as a time text of the service,
// and its first bytes as an instant, through every display form.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/counts.h"
#include "fuzz_input.h"
#include "records/api_time.h"
#include "records/instant.h"
#include "records/time_format.h"

namespace {

using namespace vell;

// The instant written as an RFC 3339 text in UTC, for the years that form
// allows: it must read back as the same instant.
void check_round_trip(const Instant& time) {
  const CivilTime fields = utc_fields(time);
  if (fields.date.year < 0 || fields.date.year > 9999) return;
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%09dZ",
                static_cast<long long>(fields.date.year), fields.date.month, fields.date.day,
                fields.hour, fields.minute, fields.second, time.nanos % 1'000'000'000);
  const auto parsed = parse_api_time(text);
  fuzz::check(parsed.has_value() && *parsed == time, "a time text does not read back as itself");
}

void show(const Instant& time, const Instant& now) {
  check_round_trip(time);
  fuzz::check(instant_in_range(time), "an instant outside the years it may lie in");
  const std::string csv = csv_time(time);
  fuzz::check(csv.ends_with(" +0000"), "a CSV time without its offset");
  ls_time(time, false, now);
  ls_time(time, true, now);
  time_ago_in_words(time, now);
  time_ago_in_words(now, time);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A zone with summer time, so that the local display times have offsets to apply.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Instant now{1719792000, 0};
  if (auto parsed = parse_api_time(fuzz::as_text(data, size))) show(*parsed, now);

  if (size >= 12) {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    std::memcpy(&seconds, data, sizeof seconds);
    std::memcpy(&nanos, data + 8, sizeof nanos);
    const Instant t{seconds,
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(nanos) % 1'000'000'000u)};
    if (instant_in_range(t)) {
      show(t, now);
      show(now, t);
      utc_fields(t);
      whole_seconds_between(t, now);
    }
    number_with_delimiter(seconds);
    pluralize(static_cast<std::size_t>(seconds), "post");
  }
  return 0;
}
