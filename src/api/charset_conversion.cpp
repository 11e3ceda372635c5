#include "api/charset_conversion.h"

#include <iconv.h>

#include <cerrno>

#include "core/ascii.h"
#include "core/utf8.h"

namespace vell {
namespace {

std::string_view trim_ascii(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Converts with iconv; each byte that does not convert becomes U+FFFD.
std::string convert(iconv_t converter, std::string_view body) {
  std::string out;
  char buffer[4096];
  char* in = const_cast<char*>(body.data());
  std::size_t in_left = body.size();
  while (in_left > 0) {
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &in_left, &out_ptr, &out_left);
    out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
    if (result == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (an incomplete sequence at the end): skip one byte.
      out += "\xEF\xBF\xBD";
      ++in;
      --in_left;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* out_ptr = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(converter, nullptr, nullptr, &out_ptr, &out_left);
  out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
  return out;
}

}  // namespace

std::string content_type_charset(std::string_view content_type) {
  std::string_view rest = content_type;
  while (true) {
    const auto semicolon = rest.find(';');
    if (semicolon == std::string_view::npos) return {};
    rest = rest.substr(semicolon + 1);
    std::string_view parameter = trim_ascii(rest.substr(0, rest.find(';')));
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos) continue;
    if (ascii_lowercase(trim_ascii(parameter.substr(0, equals))) != "charset") continue;
    std::string_view value = trim_ascii(parameter.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
  }
}

std::string decode_body_text(std::string_view body, std::string_view content_type) {
  return take_body_text(std::string(body), content_type);
}

std::string take_body_text(std::string body, std::string_view content_type) {
  const std::string charset = ascii_lowercase(content_type_charset(content_type));
  if (charset.empty() || charset == "utf-8" || charset == "utf8") {
    return utf8_lossy_owned(std::move(body));
  }
  iconv_t converter = iconv_open("UTF-8", charset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return utf8_lossy_owned(std::move(body));
  std::string text = convert(converter, body);
  iconv_close(converter);
  return utf8_lossy_owned(std::move(text));
}

}  // namespace vell
