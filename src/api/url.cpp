/*
 * Puts request URLs together from a base, a path and parameters, and encodes text byte by byte in
 * two ways. percent_encode writes a blank as "%20" and keeps "~", while the form encoding writes
 * "+" and "%7E" and keeps "*", so the two are not interchangeable. path_segment builds on the
 * first, url_with_query on the second.
 */
#include "api/url.h"

namespace vell {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr char kHex[] = "0123456789ABCDEF";

bool is_alnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_unreserved(unsigned char c) {
  return is_alnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The byte must be unsigned, since its high half serves as an index: '/' is 0x2F, which picks
// kHex[2] and kHex[15] and gives "%2F".
void append_escaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

void append_form_component(std::string& out, std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (is_alnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      append_escaped(out, c);
    }
  }
}

}  // namespace

std::string join_url(std::string_view base, std::string_view path) {
  if (path.starts_with("http://") || path.starts_with("https://")) return std::string(path);
  std::string url(base);
  url += path;
  return url;
}

std::string percent_encode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (is_unreserved(c)) {
      out += ch;
    } else {
      append_escaped(out, c);
    }
  }
  return out;
}

std::string form_urlencode(const Params& params) {
  std::string out;
  for (const auto& [key, value] : params) {
    // Even a pair with an empty key and value leaves "=" in `out`, so every pair after the first
    // gets its "&".
    if (!out.empty()) out += '&';
    append_form_component(out, key);
    out += '=';
    append_form_component(out, value);
  }
  return out;
}

std::string url_with_query(std::string_view url, const Params& params) {
  std::string full(url);
  const std::string query = form_urlencode(params);
  if (!query.empty()) {
    full += '?';
    full += query;
  }
  return full;
}

std::string path_segment(std::string_view text) {
  // percent_encode keeps dots, so these two texts need their own case: ".." becomes "%2E%2E".
  if (text == "." || text == "..") {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) out += "%2E";
    return out;
  }
  return percent_encode(text);
}

std::string form_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, the '/'. A '%' without two hex digits after it goes to the
      // plain copy below, and the characters behind it are then read on their own.
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace vell
