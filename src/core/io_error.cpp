#include "core/io_error.h"

#include <cerrno>
#include <cstring>
#include <type_traits>

namespace vell {

IoError IoError::from_errno(int error_number) {
  char buffer[256];
  const char* description = buffer;
  // GNU and POSIX strerror_r differ in their result; cover both.
  auto result = strerror_r(error_number, buffer, sizeof buffer);
  if constexpr (std::is_same_v<decltype(result), char*>) {
    description = result;
  } else if (result != 0) {
    description = "Unknown error";
  }
  return IoError{std::string(description) + " (os error " + std::to_string(error_number) + ")",
                 error_number};
}

bool IoError::is_broken_pipe() const { return os_error == EPIPE; }

}  // namespace vell
