// A quick reader of the JSON texts the service sends, for the answers that
// are read event by event (records/post_page.h). nlohmann's lexer spends
// about forty instructions on each byte, most of a page's cost; this one
// passes over the plain bytes of a string in blocks.
//
// It hands the same events, with the same values, as nlohmann's SAX parser
// to a handler of nlohmann's SAX form, and it reads strict JSON only: at
// anything it is not sure of (a syntax error, a byte-order mark, bytes that
// are not UTF-8, a number beyond the double range) it stops and refuses the
// text, and the caller reads that text with nlohmann's parser instead, which
// has the last word on what is JSON.
#pragma once

#include <string_view>

#include "core/json.h"

namespace vell {

enum class JsonScan {
  Done,     // the whole text was read, every event handed over
  Stopped,  // the handler returned false
  Refused,  // not read to the end: hand the text to nlohmann's parser
};

JsonScan scan_json(std::string_view text, nlohmann::json_sax<Json>& handler);

}  // namespace vell
