// The trend commands: the trending topics of a place (`trends`) and the
// places that have trends (`trend_locations`). Both are one app-only read,
// sent once; nothing is printed before it has succeeded.
#include <string>

#include "api/api_response.h"
#include "api/bearer_requests.h"
#include "api/url.h"
#include "commands/command_rows.h"
#include "commands/option_values.h"
#include "output/text_layouts.h"
#include "output/trend_location_printer.h"
#include "records/json_access.h"

namespace vell {
namespace {

// The worldwide place, asked for when `trends` names none.
std::string default_woeid() { return "1"; }

// The name of a trend: its "trend_name", else its "name"; nothing when the
// member found is not a string (a "trend_name" of another type is not
// replaced by "name").
const std::string* trend_name(const Json& trend) {
  const Json* name = member(trend, "trend_name");
  if (name == nullptr) name = member(trend, "name");
  return name != nullptr ? as_string(*name) : nullptr;
}

// `trends [WOEID]`: the top 50 trends of the place (worldwide without one),
// one name a line in the order received (write_one_line); with
// `exclude-hashtags` the names starting with '#' are left out. The place id
// goes into the path as one segment, whatever it holds.
Expected<int, CliError> trends(CommandContext& context) {
  const bool exclude_hashtags = context.options.flag(kExcludeHashtags);
  Params params = {{"max_trends", "50"}};
  if (exclude_hashtags) params.emplace_back("trend.fields", "trend_name,tweet_count");
  const std::string place = string_or_default(context.args, default_woeid());
  if (place.empty()) {
    return Unexpected<CliError>(InputError{"Place id must not be empty"});
  }
  auto answer = checked_answer(get_bearer(
      context.backend(), "/2/trends/by/woeid/" + path_segment(place), std::move(params)));
  if (!answer) return Unexpected(std::move(answer).error());

  const Json* data = array_member(*answer, "data");
  if (data == nullptr) return 0;
  for (const Json& trend : *data) {
    const std::string* name = trend_name(trend);
    if (name == nullptr || (exclude_hashtags && name->starts_with('#'))) continue;
    write_one_line(context.console.out, *name);
  }
  return 0;
}

// `trend_locations`: the places that have trends, ordered and printed by the
// listing options; an answer that is not an array is an empty listing.
Expected<int, CliError> trend_locations(CommandContext& context) {
  auto answer =
      checked_answer(get_bearer(context.backend(), "/1.1/trends/available.json", Params{}));
  if (!answer) return Unexpected(std::move(answer).error());
  std::vector<TrendLocation> locations;
  if (answer->is_array()) locations.assign(answer->begin(), answer->end());
  print_trend_locations(locations, read_print_format(context.options),
                        read_listing_order(context.options), context.console.out);
  return 0;
}

constexpr CommandRow kRows[] = {
    {.word = "trends", .minimum = 0, .body = trends},
    {.word = "trend_locations", .minimum = 0, .body = trend_locations},
};

}  // namespace

std::span<const CommandRow> trend_commands() { return kRows; }

}  // namespace vell
