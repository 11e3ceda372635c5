#include "core/json.h"

namespace vell {
namespace {

// nlohmann's own builder of values, stopping the parse past the depth bound.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit BoundedBuilder(Json& result) : json_sax_dom_parser(result, false) {}

  bool start_object(std::size_t length) {
    return ++depth_ <= kMaxJsonDepth && json_sax_dom_parser::start_object(length);
  }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t length) {
    return ++depth_ <= kMaxJsonDepth && json_sax_dom_parser::start_array(length);
  }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

 private:
  std::size_t depth_ = 0;
};

}  // namespace

Json parse_json(std::string_view text) {
  Json result;
  BoundedBuilder builder(result);
  if (!Json::sax_parse(text, &builder) || builder.is_errored()) {
    return Json(Json::value_t::discarded);
  }
  return result;
}

}  // namespace vell
