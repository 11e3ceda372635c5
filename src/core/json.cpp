#include "core/json.h"

#include "core/json_builder.h"
#include "core/json_scan.h"

namespace vell {

std::string json_too_deep_text() {
  return "nested deeper than the limit of " + std::to_string(kMaxJsonDepth) + " levels";
}

Expected<Json, JsonFault> read_json(std::string_view text) {
  // Our quick reader first; what it is not sure of goes to nlohmann's parser,
  // which has the last word, on a fresh value.
  {
    Json result;
    JsonBuilder builder(result);
    switch (scan_json(text, builder)) {
      case JsonScan::Done:
        if (!builder.is_errored()) return result;
        return Unexpected(JsonFault::NotJson);
      case JsonScan::Stopped:
        return Unexpected(builder.too_deep() ? JsonFault::TooDeep : JsonFault::NotJson);
      case JsonScan::Refused:
        break;
    }
  }
  Json result;
  JsonBuilder builder(result);
  const bool parsed = sax_parse_json(text, builder);
  if (builder.too_deep()) return Unexpected(JsonFault::TooDeep);
  if (!parsed || builder.is_errored()) return Unexpected(JsonFault::NotJson);
  return result;
}

Json parse_json(std::string_view text) {
  Expected<Json, JsonFault> value = read_json(text);
  if (!value) return Json(Json::value_t::discarded);
  return std::move(value).value();
}

bool sax_parse_json(std::string_view text, nlohmann::json_sax<Json>& handler) {
  if (text.find('\0') != std::string_view::npos) return false;
  return Json::sax_parse(text.data(), text.data() + text.size(), &handler);
}

}  // namespace vell
