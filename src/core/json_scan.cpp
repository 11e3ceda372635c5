#include "core/json_scan.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/utf8.h"

namespace vell {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether any of the eight bytes ends a plain run of string text: a quote,
// a backslash or a control character (below 0x20).
bool block_ends_run(std::uint64_t block) {
  const auto has_zero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
  const std::uint64_t below_space = (block - kOnes * 0x20) & ~block & kHighs;
  return (below_space | has_zero(block ^ (kOnes * '"')) | has_zero(block ^ (kOnes * '\\'))) != 0;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Scanner {
 public:
  Scanner(std::string_view text, nlohmann::json_sax<Json>& handler)
      : at_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

  JsonScan run() {
    // Containers still open: true for an object.
    std::vector<bool> open;
    skip_space();
    for (;;) {
      // A value starts here.
      if (at_ == end_) return JsonScan::Refused;
      const char c = *at_;
      if (c == '{' || c == '[') {
        ++at_;
        const bool object = c == '{';
        if (!(object ? handler_.start_object(static_cast<std::size_t>(-1))
                     : handler_.start_array(static_cast<std::size_t>(-1)))) {
          return JsonScan::Stopped;
        }
        skip_space();
        if (at_ != end_ && *at_ == (object ? '}' : ']')) {
          ++at_;
          if (!(object ? handler_.end_object() : handler_.end_array())) return JsonScan::Stopped;
        } else {
          open.push_back(object);
          if (object) {
            const JsonScan key = read_key();
            if (key != JsonScan::Done) return key;
          }
          continue;
        }
      } else {
        const JsonScan scalar = read_scalar();
        if (scalar != JsonScan::Done) return scalar;
      }

      // After a value: a comma and the next value, or the ends of containers.
      for (;;) {
        skip_space();
        if (open.empty()) return at_ == end_ ? JsonScan::Done : JsonScan::Refused;
        if (at_ == end_) return JsonScan::Refused;
        const bool object = open.back();
        if (*at_ == ',') {
          ++at_;
          skip_space();
          if (object) {
            const JsonScan key = read_key();
            if (key != JsonScan::Done) return key;
          }
          break;
        }
        if (*at_ != (object ? '}' : ']')) return JsonScan::Refused;
        ++at_;
        open.pop_back();
        if (!(object ? handler_.end_object() : handler_.end_array())) return JsonScan::Stopped;
      }
    }
  }

 private:
  void skip_space() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  // A member's name and its colon; the value follows.
  JsonScan read_key() {
    if (at_ == end_ || *at_ != '"' || !read_string()) return JsonScan::Refused;
    if (!handler_.key(token_)) return JsonScan::Stopped;
    skip_space();
    if (at_ == end_ || *at_ != ':') return JsonScan::Refused;
    ++at_;
    skip_space();
    return JsonScan::Done;
  }

  JsonScan read_scalar() {
    bool handed = false;
    switch (*at_) {
      case '"':
        if (!read_string()) return JsonScan::Refused;
        handed = handler_.string(token_);
        break;
      case 't':
        if (!literal("true")) return JsonScan::Refused;
        handed = handler_.boolean(true);
        break;
      case 'f':
        if (!literal("false")) return JsonScan::Refused;
        handed = handler_.boolean(false);
        break;
      case 'n':
        if (!literal("null")) return JsonScan::Refused;
        handed = handler_.null();
        break;
      default:
        return read_number();
    }
    return handed ? JsonScan::Done : JsonScan::Stopped;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() ||
        std::memcmp(at_, word.data(), word.size()) != 0) {
      return false;
    }
    at_ += word.size();
    return true;
  }

  // The string at the opening quote into token_; false when it is not one.
  bool read_string() {
    ++at_;
    token_.clear();
    for (;;) {
      const char* run = at_;
      while (end_ - at_ >= 8) {
        std::uint64_t block;
        std::memcpy(&block, at_, sizeof block);
        if (block_ends_run(block)) break;
        at_ += 8;
      }
      while (at_ != end_ && *at_ != '"' && *at_ != '\\' &&
             static_cast<unsigned char>(*at_) >= 0x20) {
        ++at_;
      }
      token_.append(run, static_cast<std::size_t>(at_ - run));
      if (at_ == end_ || static_cast<unsigned char>(*at_) < 0x20) return false;
      if (*at_ == '"') {
        ++at_;
        return true;
      }
      if (!read_escape()) return false;
    }
  }

  bool read_escape() {
    ++at_;  // the backslash
    if (at_ == end_) return false;
    const char c = *at_++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        token_ += c;
        return true;
      case 'b':
        token_ += '\b';
        return true;
      case 'f':
        token_ += '\f';
        return true;
      case 'n':
        token_ += '\n';
        return true;
      case 'r':
        token_ += '\r';
        return true;
      case 't':
        token_ += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    char32_t unit = 0;
    if (!read_hex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate alone
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      char32_t low = 0;
      if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
      at_ += 2;
      if (!read_hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(token_, unit);
    return true;
  }

  bool read_hex4(char32_t& unit) {
    if (end_ - at_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hex_value(at_[i]);
      if (digit < 0) return false;
      unit = (unit << 4) | static_cast<char32_t>(digit);
    }
    at_ += 4;
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? read as nlohmann does: an
  // integer as unsigned (signed when negative) where it fits, else a double.
  JsonScan read_number() {
    const char* start = at_;
    const auto digits = [&] {
      const char* from = at_;
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
      return at_ - from;
    };
    if (at_ != end_ && *at_ == '-') ++at_;
    if (at_ == end_) return JsonScan::Refused;
    if (*at_ == '0') {
      ++at_;
    } else if (digits() == 0) {
      return JsonScan::Refused;
    }
    bool integer = true;
    if (at_ != end_ && *at_ == '.') {
      ++at_;
      if (digits() == 0) return JsonScan::Refused;
      integer = false;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (digits() == 0) return JsonScan::Refused;
      integer = false;
    }
    if (integer) {
      bool handed = false;
      if (*start == '-') {
        std::int64_t value = 0;
        const auto read = std::from_chars(start, at_, value);
        if (read.ec == std::errc() && read.ptr == at_) {
          handed = handler_.number_integer(value);
          return handed ? JsonScan::Done : JsonScan::Stopped;
        }
      } else {
        std::uint64_t value = 0;
        const auto read = std::from_chars(start, at_, value);
        if (read.ec == std::errc() && read.ptr == at_) {
          handed = handler_.number_unsigned(value);
          return handed ? JsonScan::Done : JsonScan::Stopped;
        }
      }
    }
    // A fraction, an exponent or an integer too large: strtod, as nlohmann
    // reads it, on a copy that ends in a NUL.
    const char* point = std::localeconv()->decimal_point;
    if (point == nullptr || std::strcmp(point, ".") != 0) return JsonScan::Refused;
    token_.assign(start, at_);
    char* stop = nullptr;
    const double value = std::strtod(token_.c_str(), &stop);
    if (stop != token_.c_str() + token_.size() || !std::isfinite(value)) return JsonScan::Refused;
    return handler_.number_float(value, token_) ? JsonScan::Done : JsonScan::Stopped;
  }

  const char* at_;
  const char* end_;
  nlohmann::json_sax<Json>& handler_;
  std::string token_;
};

}  // namespace

JsonScan scan_json(std::string_view text, nlohmann::json_sax<Json>& handler) {
  // Bytes that are not UTF-8, and a byte-order mark, are left to nlohmann.
  if (!is_valid_utf8(text) || (!text.empty() && static_cast<unsigned char>(text[0]) == 0xEF)) {
    return JsonScan::Refused;
  }
  return Scanner(text, handler).run();
}

}  // namespace vell
