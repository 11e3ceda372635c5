// The error of the request layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vell {

struct ApiError {
  enum class Kind {
    NoActiveCredentials,  // "No active credentials found in profile"
    Message,              // text; an HTTP failure starts with "NNN: "
    JsonParse,            // text: the JSON reader's error
  };

  Kind kind;
  std::string text;
  // The status of the answer that refused the request (outside 200 to 299),
  // or 0 when the failure is not such an answer: a 2xx answer that reports
  // errors, a failure of the client, a text of the program's own.
  std::uint16_t status = 0;
  // The statuses of the other refusals of the same run that this failure
  // stands for (the attempts of a retry before it, the request a fallback
  // stood in for, a clean-up after it), in the order they were taken.
  std::vector<std::uint16_t> other_statuses{};

  static ApiError no_active_credentials() { return {Kind::NoActiveCredentials, {}}; }
  static ApiError message(std::string text) { return {Kind::Message, std::move(text)}; }
  static ApiError json_parse(std::string text) { return {Kind::JsonParse, std::move(text)}; }
  // The service's refusal with `status`: "{status}: {explanation}".
  static ApiError refused(std::uint16_t status, std::string_view explanation);

  // Whether the service answered with `code` on the way to this failure:
  // this failure's own status or one of the others. Only what the service
  // answered counts, never the digits of a text.
  bool answered(std::uint16_t code) const;

  // Adds the statuses `other` holds, then its own, to the other statuses of
  // this one: `other` is another failure of the same run.
  void take_statuses(const ApiError& other);

  // The text the user sees (before the status head is cut off).
  std::string display() const;
};

}  // namespace vell
