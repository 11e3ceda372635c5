// The stream line reader and the decoders of form texts and answer bodies.
//
// Input: a limit byte, then the body of a stream cut into the pieces it
// arrives in (at each 0x1F byte). The same body read in one piece must give
// the same values. The body is then read as a form text, as an answer body
// with a content type, and cut into a name and a value for the encoders.
#include <string>
#include <vector>

#include "api/api_response.h"
#include "api/charset_conversion.h"
#include "api/pin_flow.h"
#include "api/stream_reader.h"
#include "api/url.h"
#include "core/utf8.h"
#include "fuzz_input.h"

namespace {

using namespace vell;

struct StreamRead {
  std::vector<Json> values;
  bool invalid_utf8 = false;
  bool too_long = false;
  bool operator==(const StreamRead&) const = default;
};

StreamRead read_stream(const std::vector<std::string_view>& pieces, std::size_t limit,
                       std::size_t stop_after) {
  StreamRead read;
  const StreamHandler handler = [&](const Json& value) {
    read.values.push_back(value);
    return read.values.size() < stop_after;
  };
  StreamLineReader reader(handler, limit);
  bool going = true;
  for (std::string_view piece : pieces) {
    going = reader.feed(piece);
    if (!going) break;
  }
  if (going) reader.finish();
  read.invalid_utf8 = reader.invalid_utf8();
  read.too_long = reader.too_long();
  return read;
}

void check_encoders(std::string_view name, std::string_view value) {
  for (char c : path_segment(value)) {
    fuzz::check(c != '/' && c != '?' && c != '#', "a path segment holds a separator");
  }
  const std::string segment = path_segment(value);
  fuzz::check(segment != "." && segment != "..", "a path segment names a directory");
  fuzz::check(form_decode(percent_encode(value)) == value, "percent-encoding does not decode");
  if (is_valid_utf8(name) && is_valid_utf8(value)) {
    const auto fields = parse_form_data(form_urlencode({{std::string(name), std::string(value)}}));
    const auto found = fields.find(std::string(name));
    fuzz::check(fields.size() == 1 && found != fields.end() && found->second == value,
                "a form pair does not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Small limits reach the line bound; the largest stands for the real one.
  const std::size_t limit = data[0] < 0xF0 ? std::size_t{data[0]} * 4 : kBodyLimit;
  const std::size_t stop_after = data[0] % 7 == 0 ? 2 : std::size_t(-1);
  const std::string_view text = fuzz::as_text(data + 1, size - 1);

  const std::vector<std::string_view> pieces = fuzz::split(text);
  std::string body;
  for (std::string_view piece : pieces) body += piece;
  const StreamRead in_pieces = read_stream(pieces, limit, stop_after);
  const StreamRead whole = read_stream({body}, limit, stop_after);
  fuzz::check(in_pieces == whole, "the pieces a stream arrives in change what is read");

  parse_form_data(body);
  form_decode(body);
  const std::string content_type = "text/plain; charset=" + std::string(pieces.front());
  const std::string decoded = decode_body_text(pieces.back(), content_type);
  fuzz::check(is_valid_utf8(decoded), "a decoded body is not UTF-8");
  content_type_charset(pieces.front());
  parse_body(decoded);
  api_error_message(static_cast<std::uint16_t>(data[0] + 300), decoded);

  const std::size_t half = body.size() / 2;
  check_encoders(std::string_view(body).substr(0, half), std::string_view(body).substr(half));
  return 0;
}
