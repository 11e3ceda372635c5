// Both forms are read by hand: strptime accepts inputs we must refuse (full
// names, "Z" offsets, leading blanks) and behaves differently between the C
// libraries of the systems we run on.
#include "records/api_time.h"

#include <array>
#include <cstdint>

#include "core/ascii.h"

namespace vell {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"sun", "mon", "tue", "wed",
                                                       "thu", "fri", "sat"};
constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text. Every reader either consumes what it accepts and
// answers true, or answers false (the caller then gives up on the form).
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ == text_.size(); }

  // Length in bytes of the UTF-8 white-space character at the cursor, 0 when
  // there is none. White space is the Unicode White_Space property.
  std::size_t space_length() const {
    const std::string_view rest = text_.substr(pos_);
    if (rest.empty()) return 0;
    const auto byte = [&](std::size_t i) {
      return i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0u;
    };
    const unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2);
    if (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
    if (b0 == 0xC2 && (b1 == 0x85 || b1 == 0xA0)) return 2;  // U+0085, U+00A0
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;    // U+1680
    if (b0 == 0xE2 && b1 == 0x80 &&
        ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) {
      return 3;  // U+2000..200A, 2028, 2029, 202F
    }
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;  // U+205F
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;  // U+3000
    return 0;
  }

  void skip_space() {
    while (std::size_t n = space_length()) pos_ += n;
  }

  bool literal(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool literal(std::string_view s) {
    if (text_.substr(pos_, s.size()) == s) {
      pos_ += s.size();
      return true;
    }
    return false;
  }

  // Three letters naming one of `names` (ASCII case ignored); its index.
  template <std::size_t N>
  bool name(const std::array<std::string_view, N>& names, int& index) {
    if (text_.size() - pos_ < 3) return false;
    char word[3];
    for (int i = 0; i < 3; ++i) word[i] = ascii_lower(text_[pos_ + i]);
    for (std::size_t i = 0; i < N; ++i) {
      if (std::string_view(word, 3) == names[i]) {
        index = static_cast<int>(i);
        pos_ += 3;
        return true;
      }
    }
    return false;
  }

  // Between `min_digits` and `max_digits` ASCII digits.
  bool digits(int min_digits, int max_digits, std::int64_t& value) {
    int count = 0;
    value = 0;
    while (count < max_digits && pos_ < text_.size() && is_digit(text_[pos_])) {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++count;
    }
    return count >= min_digits;
  }

  // One or more digits, any number of them; false when the value passes `cap`.
  bool unbounded_digits(std::int64_t cap, std::int64_t& value) {
    value = 0;
    int count = 0;
    bool too_big = false;
    while (pos_ < text_.size() && is_digit(text_[pos_])) {
      if (!too_big) {
        value = value * 10 + (text_[pos_] - '0');
        if (value > cap) too_big = true;
      }
      ++pos_;
      ++count;
    }
    return count > 0 && !too_big;
  }

  // '+' gives 1; '-' or U+2212 MINUS SIGN give -1.
  bool offset_sign(int& sign) {
    if (literal('+')) {
      sign = 1;
      return true;
    }
    if (literal('-') || literal("\xE2\x88\x92")) {
      sign = -1;
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool date_exists(std::int64_t year, std::int64_t month, std::int64_t day) {
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= days_in_month(year, static_cast<int>(month));
}

bool time_in_range(std::int64_t hour, std::int64_t minute, std::int64_t second) {
  return hour <= 23 && minute <= 59 && second <= 60;
}

// "%a %b %d %H:%M:%S %z %Y"; a blank of the pattern is any run of white
// space, none included, and each number skips white space before it.
std::optional<Instant> parse_v1_form(std::string_view text) {
  Reader r(text);
  int weekday = 0;
  int month_index = 0;
  std::int64_t day = 0, hour = 0, minute = 0, second = 0;
  if (!r.name(kWeekdays, weekday)) return std::nullopt;
  r.skip_space();
  if (!r.name(kMonths, month_index)) return std::nullopt;
  r.skip_space();
  if (!r.digits(1, 2, day)) return std::nullopt;
  r.skip_space();
  if (!r.digits(1, 2, hour) || !r.literal(':')) return std::nullopt;
  r.skip_space();
  if (!r.digits(1, 2, minute) || !r.literal(':')) return std::nullopt;
  r.skip_space();
  if (!r.digits(1, 2, second)) return std::nullopt;

  r.skip_space();
  int sign = 1;
  std::int64_t off_hours = 0, off_minutes = 0;
  if (!r.offset_sign(sign) || !r.digits(2, 2, off_hours)) return std::nullopt;
  while (r.literal(':') || r.space_length() != 0) r.skip_space();
  std::int64_t tens = 0, units = 0;
  if (!r.digits(1, 1, tens) || tens > 5 || !r.digits(1, 1, units)) return std::nullopt;
  off_minutes = tens * 10 + units;

  r.skip_space();
  std::int64_t year = 0;
  int year_sign = 1;
  if (r.literal('+')) {
    if (!r.unbounded_digits(kMaxYear + 1, year)) return std::nullopt;
  } else if (r.literal('-')) {
    year_sign = -1;
    if (!r.unbounded_digits(-(kMinYear - 1), year)) return std::nullopt;
  } else if (!r.digits(1, 4, year)) {
    return std::nullopt;
  }
  year *= year_sign;
  if (!r.at_end()) return std::nullopt;

  const int month = month_index + 1;
  if (!date_exists(year, month, day) || !time_in_range(hour, minute, second)) return std::nullopt;
  const CivilDate date{year, month, static_cast<int>(day)};
  if (weekday_from_days(days_from_civil(date)) != weekday) return std::nullopt;
  const std::int64_t offset = sign * (off_hours * 3600 + off_minutes * 60);
  if (offset <= -86400 || offset >= 86400) return std::nullopt;
  return instant_from_fields(date, static_cast<int>(hour), static_cast<int>(minute),
                             static_cast<int>(second), 0, offset);
}

std::optional<Instant> parse_rfc3339(std::string_view text) {
  if (text.size() < 19) return std::nullopt;
  Reader r(text);
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!r.digits(4, 4, year) || !r.literal('-') || !r.digits(2, 2, month) || !r.literal('-') ||
      !r.digits(2, 2, day)) {
    return std::nullopt;
  }
  if (!(r.literal('T') || r.literal('t') || r.literal(' '))) return std::nullopt;
  if (!r.digits(2, 2, hour) || !r.literal(':') || !r.digits(2, 2, minute) || !r.literal(':') ||
      !r.digits(2, 2, second)) {
    return std::nullopt;
  }
  std::int32_t nanos = 0;
  if (r.literal('.')) {
    // The first nine digits make the fraction; later ones are read and dropped.
    std::int64_t fraction = 0;
    int used = 0;
    std::int64_t digit = 0;
    if (!r.digits(1, 1, digit)) return std::nullopt;
    do {
      if (used < 9) {
        fraction = fraction * 10 + digit;
        ++used;
      }
    } while (r.digits(1, 1, digit));
    for (; used < 9; ++used) fraction *= 10;
    nanos = static_cast<std::int32_t>(fraction);
  }
  std::int64_t offset = 0;
  if (!(r.literal('Z') || r.literal('z'))) {
    int sign = 1;
    std::int64_t off_hours = 0, tens = 0, units = 0;
    if (!r.offset_sign(sign) || !r.digits(2, 2, off_hours) || !r.literal(':') ||
        !r.digits(1, 1, tens) || tens > 5 || !r.digits(1, 1, units)) {
      return std::nullopt;
    }
    offset = sign * (off_hours * 3600 + (tens * 10 + units) * 60);
    if (offset <= -86400 || offset >= 86400) return std::nullopt;
  }
  if (!r.at_end()) return std::nullopt;
  if (!date_exists(year, month, day) || !time_in_range(hour, minute, second)) return std::nullopt;
  return instant_from_fields({year, static_cast<int>(month), static_cast<int>(day)},
                             static_cast<int>(hour), static_cast<int>(minute),
                             static_cast<int>(second), nanos, offset);
}

}  // namespace

std::optional<Instant> parse_api_time(std::string_view text) {
  if (auto t = parse_v1_form(text)) return t;
  return parse_rfc3339(text);
}

}  // namespace vell
