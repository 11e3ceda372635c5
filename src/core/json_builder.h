// nlohmann's own builder of JSON values, in the SAX form that both our quick
// reader (core/json_scan.h) and nlohmann's parser take, stopping the read
// past the nesting bound of core/json.h.
#pragma once

#include <cstddef>
#include <string>

#include "core/json.h"

namespace vell {

class JsonBuilder final : public nlohmann::json_sax<Json> {
 public:
  // Builds into `result`.
  explicit JsonBuilder(Json& result) : dom_(result, false) {}

  // Whether the reader reported a syntax error.
  bool is_errored() const { return dom_.is_errored(); }
  // Whether the read was stopped at a level past kMaxJsonDepth.
  bool too_deep() const { return too_deep_; }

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
  bool start_object(std::size_t length) override { return enter() && dom_.start_object(length); }
  bool end_object() override {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t length) override { return enter() && dom_.start_array(length); }
  bool end_array() override {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) override {
    return dom_.parse_error(position, token, error);
  }

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    too_deep_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::size_t depth_ = 0;
  bool too_deep_ = false;
};

}  // namespace vell
