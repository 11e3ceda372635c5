#include "commands/cli_error.h"

namespace vell {

std::string cli_error_text(const CliError& error) {
  struct Visitor {
    std::string operator()(const RcError& e) const { return e.message(); }
    std::string operator()(const ApiError& e) const { return e.display(); }
    std::string operator()(const IoError& e) const { return "I/O error: " + e.text; }
    std::string operator()(const MissingArgument& e) const {
      return "Missing required argument for command " + e.command + ": expected at least " +
             std::to_string(e.expected) + " arguments";
    }
    std::string operator()(const InputError& e) const { return e.text; }
  };
  return std::visit(Visitor{}, error);
}

}  // namespace vell
