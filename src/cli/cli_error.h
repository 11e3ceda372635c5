// The one error type that reaches the entry point.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "api/api_error.h"
#include "core/io_error.h"
#include "settings/rc_error.h"

namespace vell {

struct MissingArgument {
  std::string command;  // the command path words joined by single blanks
  std::uint64_t expected;
};

// Variants in this order: Rc, Api, Io, MissingArgument.
using CliError = std::variant<RcError, ApiError, IoError, MissingArgument>;

// The display text of an error, before any status head is cut off.
std::string cli_error_text(const CliError& error);

}  // namespace vell
