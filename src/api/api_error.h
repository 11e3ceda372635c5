// The error of the request layer.
#pragma once

#include <string>

namespace vell {

struct ApiError {
  enum class Kind {
    NoActiveCredentials,  // "No active credentials found in profile"
    Message,              // text; an HTTP failure starts with "NNN: "
    JsonParse,            // text: the JSON reader's error
  };

  Kind kind;
  std::string text;

  static ApiError no_active_credentials() { return {Kind::NoActiveCredentials, {}}; }
  static ApiError message(std::string text) { return {Kind::Message, std::move(text)}; }
  static ApiError json_parse(std::string text) { return {Kind::JsonParse, std::move(text)}; }

  // The text the user sees (before the status head is cut off).
  std::string display() const;
};

}  // namespace vell
