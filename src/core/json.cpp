#include "core/json.h"

#include "core/json_builder.h"
#include "core/json_scan.h"

namespace vell {

Json parse_json(std::string_view text) {
  // Our quick reader first; what it is not sure of goes to nlohmann's parser,
  // which has the last word, on a fresh value.
  {
    Json result;
    JsonBuilder builder(result);
    switch (scan_json(text, builder)) {
      case JsonScan::Done:
        if (!builder.is_errored()) return result;
        return Json(Json::value_t::discarded);
      case JsonScan::Stopped:
        return Json(Json::value_t::discarded);
      case JsonScan::Refused:
        break;
    }
  }
  Json result;
  JsonBuilder builder(result);
  if (!sax_parse_json(text, builder) || builder.is_errored()) {
    return Json(Json::value_t::discarded);
  }
  return result;
}

bool sax_parse_json(std::string_view text, nlohmann::json_sax<Json>& handler) {
  if (text.find('\0') != std::string_view::npos) return false;
  return Json::sax_parse(text.data(), text.data() + text.size(), &handler);
}

}  // namespace vell
