#include "core/json.h"

#include "core/json_scan.h"

namespace vell {
namespace {

// nlohmann's own builder of values, stopping the read past the depth bound,
// in the SAX form that both readers take.
class BoundedBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit BoundedBuilder(Json& result) : dom_(result, false) {}

  bool is_errored() const { return dom_.is_errored(); }

  bool null() override { return dom_.null(); }
  bool boolean(bool value) override { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) override { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) override {
    return dom_.number_float(value, text);
  }
  bool string(string_t& value) override { return dom_.string(value); }
  bool binary(binary_t& value) override { return dom_.binary(value); }
  bool key(string_t& value) override { return dom_.key(value); }
  bool start_object(std::size_t length) override {
    return ++depth_ <= kMaxJsonDepth && dom_.start_object(length);
  }
  bool end_object() override {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t length) override {
    return ++depth_ <= kMaxJsonDepth && dom_.start_array(length);
  }
  bool end_array() override {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) override {
    return dom_.parse_error(position, token, error);
  }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::size_t depth_ = 0;
};

}  // namespace

Json parse_json(std::string_view text) {
  // Our quick reader first; what it is not sure of goes to nlohmann's parser,
  // which has the last word, on a fresh value.
  {
    Json result;
    BoundedBuilder builder(result);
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
  BoundedBuilder builder(result);
  if (!Json::sax_parse(text, &builder) || builder.is_errored()) {
    return Json(Json::value_t::discarded);
  }
  return result;
}

}  // namespace vell
