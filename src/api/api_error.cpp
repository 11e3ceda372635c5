#include "api/api_error.h"

namespace vell {

std::string ApiError::display() const {
  switch (kind) {
    case Kind::NoActiveCredentials:
      return "No active credentials found in profile";
    case Kind::Message:
      return text;
    case Kind::JsonParse:
      return "JSON parse error: " + text;
  }
  return {};
}

}  // namespace vell
