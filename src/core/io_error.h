// An operating-system I/O failure, carried as the text the user sees.
#pragma once

#include <string>

namespace vell {

struct IoError {
  std::string text;  // e.g. "No such file or directory (os error 2)"
  int os_error = 0;  // the system's error number; 0 for an error of the program's own

  // The system's description of the error number, then " (os error N)".
  static IoError from_errno(int error_number);

  // A write to a pipe or socket whose reader has gone (EPIPE).
  bool is_broken_pipe() const;
};

}  // namespace vell
