// The profile settings commands (`set bio`, `set language`, `set location`,
// `set name`, `set website`, `set profile_image`, `set profile_background_image`):
// one signed POST to the service's account endpoints, sent once, then a
// confirmation naming the active user as stored in the settings.
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "api/api_response.h"
#include "api/media_upload.h"
#include "api/signed_request.h"
#include "commands/command_rows.h"
#include "commands/option_values.h"

namespace vell {
namespace {

constexpr std::string_view kUpdateProfile = "/1.1/account/update_profile.json";

// The largest image file sent, well above what the service takes for a
// profile or a background image (700 and 800 kilobytes): a larger file, or a
// device that never ends, is refused before it is read whole.
constexpr std::size_t kMaxImageBytes = std::size_t{2} << 20;

// Sends the change, then writes "@{active user}'s {what} has been updated.".
// A 2xx answer that reports errors and holds no "data" is a failure; any
// other answer's content is ignored.
Expected<int, CliError> confirm_change(CommandContext& context, Expected<Json, ApiError> answer,
                                       std::string_view what) {
  answer = checked_answer(std::move(answer));
  if (!answer) return Unexpected(std::move(answer).error());
  (void)context.console.out.write("@" + context.shown_active_user() + "'s " + std::string(what) +
                                  " has been updated.\n");
  return 0;
}

// A text field sent as the one parameter of the request, in its query.
Expected<int, CliError> set_field(CommandContext& context, std::string_view path,
                                  std::string_view key, std::string value, std::string_view what) {
  Params params = {{std::string(key), std::move(value)}};
  return confirm_change(context, context.backend().post(path, std::move(params)), what);
}

// All the arguments joined with one blank, nothing trimmed.
std::string all_words(const CommandContext& context) { return join_words(context.args); }

// `set bio DESCRIPTION...`
Expected<int, CliError> set_bio(CommandContext& context) {
  return set_field(context, kUpdateProfile, "description", all_words(context), "bio");
}

// `set language LANGUAGE_NAME`: the first argument only.
Expected<int, CliError> set_language(CommandContext& context) {
  return set_field(context, "/1.1/account/settings.json", "lang", context.args.front(), "language");
}

// `set location PLACE_NAME...`
Expected<int, CliError> set_location(CommandContext& context) {
  return set_field(context, kUpdateProfile, "location", all_words(context), "location");
}

// `set name NAME...`
Expected<int, CliError> set_name(CommandContext& context) {
  return set_field(context, kUpdateProfile, "name", all_words(context), "name");
}

// `set website URI`: the first argument only.
Expected<int, CliError> set_website(CommandContext& context) {
  return set_field(context, kUpdateProfile, "url", context.args.front(), "website");
}

// An image file (the first argument; "~/" starts from the home directory)
// sent as Base64 in the parameter "image", followed by `more`. The
// parameters travel in the signed form body: in the query, an image would
// make a URL longer than the service and proxies take, and would land in
// their logs. Nothing is sent when the file cannot be read, is empty or is
// too large.
Expected<int, CliError> set_image(CommandContext& context, std::string_view path, Params more,
                                  std::string_view what) {
  auto image = read_media_base64(context.args.front(), kMaxImageBytes);
  if (!image) return Unexpected(std::move(image).error());
  Params form = {{"image", std::move(*image)}};
  form.insert(form.end(), std::make_move_iterator(more.begin()),
              std::make_move_iterator(more.end()));
  return confirm_change(context, send_signed_form_body(context.backend(), path, std::move(form)),
                        what);
}

// `set profile_image FILE`
Expected<int, CliError> set_profile_image(CommandContext& context) {
  return set_image(context, "/1.1/account/update_profile_image.json", {}, "image");
}

// `set profile_background_image FILE [--tile]`
Expected<int, CliError> set_profile_background_image(CommandContext& context) {
  Params more = {{"skip_status", "true"}};
  if (context.options.flag(kTile)) more.emplace_back("tile", "true");
  return set_image(context, "/1.1/account/update_profile_background_image.json", std::move(more),
                   "background image");
}

constexpr CommandRow kRows[] = {
    {.group = "set", .word = "bio", .minimum = 1, .body = set_bio},
    {.group = "set", .word = "language", .minimum = 1, .body = set_language},
    {.group = "set", .word = "location", .minimum = 1, .body = set_location},
    {.group = "set", .word = "name", .minimum = 1, .body = set_name},
    {.group = "set", .word = "website", .minimum = 1, .body = set_website},
    {.group = "set", .word = "profile_image", .minimum = 1, .body = set_profile_image},
    {.group = "set",
     .word = "profile_background_image",
     .minimum = 1,
     .body = set_profile_background_image},
};

}  // namespace

std::span<const CommandRow> profile_commands() { return kRows; }

}  // namespace vell
