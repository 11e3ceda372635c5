/*
 * Cuts the text at each '&', then each piece at its first '=', and decodes only afterwards, so an
 * encoded "%26" or "%3D" stays data.
 */
#include "settings/form_data.h"

#include "api/url.h"
#include "core/utf8.h"

namespace vell {

namespace {

std::string decode(std::string_view text) { return utf8_lossy(form_decode(text)); }

}  // namespace

std::map<std::string, std::string> parse_form_data(std::string_view text) {
  std::map<std::string, std::string> fields;
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    std::string_view piece = text.substr(0, amp);
    // Without a further '&', amp + 1 would wrap to 0 and give the same text again, so the rest
    // becomes empty to end the loop.
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    std::string_view name = piece.substr(0, equals);
    std::string_view value =
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
    fields.insert_or_assign(decode(name), decode(value));
  }
  return fields;
}

}  // namespace vell
