/*
 * Builds, merges and renders the failures of the request layer, where a numeric status travels
 * beside the text so that callers can test it without parsing the message.
 */
#include "api/api_error.h"

#include <algorithm>

namespace vell {

ApiError ApiError::refused(std::uint16_t status, std::string_view explanation) {
  ApiError error = message(std::to_string(status) + ": " + std::string(explanation));
  error.status = status;
  return error;
}

bool ApiError::answered(std::uint16_t code) const {
  // Zero means no status, so answered(0) is false even for a client failure whose status is 0.
  return code != 0 && (status == code || std::find(other_statuses.begin(), other_statuses.end(),
                                                   code) != other_statuses.end());
}

void ApiError::take_statuses(const ApiError& other) {
  other_statuses.insert(other_statuses.end(), other.other_statuses.begin(),
                        other.other_statuses.end());
  // Merging a failure with status 503 and others {429} appends 429, then 503.
  if (other.status != 0) other_statuses.push_back(other.status);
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
