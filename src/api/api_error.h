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
  // The statuses of the refusals that came before this failure on its way
  // (the attempts of a retry, the request a fallback stood in for), in order.
  std::vector<std::uint16_t> earlier{};

  static ApiError no_active_credentials() { return {Kind::NoActiveCredentials, {}}; }
  static ApiError message(std::string text) { return {Kind::Message, std::move(text)}; }
  static ApiError json_parse(std::string text) { return {Kind::JsonParse, std::move(text)}; }
  // The service's refusal with `status`: "{status}: {explanation}".
  static ApiError refused(std::uint16_t status, std::string_view explanation);

  // Whether the service answered with `code` on the way to this failure:
  // this failure's own status or an earlier one's. Only what the service
  // answered counts, never the digits of a text.
  bool answered(std::uint16_t code) const;

  // Takes the statuses of `before`, a failure this one came after, as
  // earlier ones of its own.
  void follows(const ApiError& before);

  // The text the user sees (before the status head is cut off).
  std::string display() const;
};

}  // namespace vell
