/*
 * Turns an error into what the user reads: a text, and a hint when the service answered 429. The
 * hint rests on the statuses the error has gathered, so those of other failures must be merged in
 * before it is asked for.
 */
#include "commands/cli_error.h"

namespace vell {

std::string cli_error_text(const CliError& error) {
  struct Visitor {
    std::string operator()(const RcError& e) const { return e.message(); }
    std::string operator()(const ApiError& e) const { return e.display(); }
    std::string operator()(const IoError& e) const { return "I/O error: " + e.text; }
    std::string operator()(const MissingArgument& e) const {
      return "Missing required argument for command " + e.command + ": expected at least " +
             std::to_string(e.expected) + " arguments";
    }
    std::string operator()(const InputError& e) const { return e.text; }
  };
  return std::visit(Visitor{}, error);
}

std::string error_display_text(const CliError& error) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (const ApiError* api = std::get_if<ApiError>(&error);
      api != nullptr && api->kind == ApiError::Kind::Message) {
    const std::string& text = api->text;
    // The length is tested first, so that the five reads stay in bounds: "404: Gone" is shown as
    // "Gone", while "40: x" has no third digit and stays whole.
    if (text.size() >= 5 && is_digit(text[0]) && is_digit(text[1]) && is_digit(text[2]) &&
        text[3] == ':' && text[4] == ' ') {
      return text.substr(5);
    }
  }
  return cli_error_text(error);
}

std::optional<std::string_view> error_hint(const CliError& error) {
  const ApiError* api = std::get_if<ApiError>(&error);
  // A 403 without a 429 gets no hint.
  if (api == nullptr || !api->answered(429)) return std::nullopt;
  return api->answered(403) ? kPermissionAndRateLimitHint : kRateLimitHint;
}

void take_statuses(CliError& error, const CliError& other) {
  ApiError* api = std::get_if<ApiError>(&error);
  const ApiError* other_api = std::get_if<ApiError>(&other);
  if (api != nullptr && other_api != nullptr) api->take_statuses(*other_api);
}

}  // namespace vell
