#include "api/api_error.h"

#include <algorithm>

namespace vell {

ApiError ApiError::refused(std::uint16_t status, std::string_view explanation) {
  ApiError error = message(std::to_string(status) + ": " + std::string(explanation));
  error.status = status;
  return error;
}

bool ApiError::answered(std::uint16_t code) const {
  return code != 0 &&
         (status == code || std::find(earlier.begin(), earlier.end(), code) != earlier.end());
}

void ApiError::follows(const ApiError& before) {
  std::vector<std::uint16_t> statuses = before.earlier;
  if (before.status != 0) statuses.push_back(before.status);
  statuses.insert(statuses.end(), earlier.begin(), earlier.end());
  earlier = std::move(statuses);
}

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
