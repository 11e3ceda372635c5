// The parsed options of one command, free of the argument-parser library.
// The parser stores them under their script names; they are read back
// through the OptionName constants of cli/option_names.h. Value options hold
// text, numbers included, and a default reads as the value. An option the
// command does not define, one not given without a default, or one of the
// other kind reads as unset.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/option_names.h"

namespace vell {

class ParsedOptions {
 public:
  void set_flag(std::string name, bool given) { values_[std::move(name)] = given; }
  void set_text(std::string name, std::optional<std::string> value) {
    values_[std::move(name)] = std::move(value);
  }

  bool defines(OptionName name) const { return values_.find(name.script_name()) != values_.end(); }

  // True only for a flag the command defines that was given.
  bool flag(OptionName name) const {
    auto found = values_.find(name.script_name());
    if (found == values_.end()) return false;
    const bool* given = std::get_if<bool>(&found->second);
    return given != nullptr && *given;
  }

  // The value (given or default) of a value option, else std::nullopt.
  std::optional<std::string> text(OptionName name) const {
    auto found = values_.find(name.script_name());
    if (found == values_.end()) return std::nullopt;
    const auto* value = std::get_if<std::optional<std::string>>(&found->second);
    return value != nullptr ? *value : std::nullopt;
  }

 private:
  std::map<std::string, std::variant<bool, std::optional<std::string>>, std::less<>> values_;
};

}  // namespace vell
