// An operating-system I/O failure, carried as the text the user sees.
#pragma once

#include <string>

namespace vell {

struct IoError {
  std::string text;  // e.g. "No such file or directory (os error 2)"

  // The system's description of the error number, then " (os error N)".
  static IoError from_errno(int error_number);
};

}  // namespace vell
