// The printers of posts, users, lists and trend locations, on the records of
// any JSON answer, in every layout. The first byte picks the options: a bit
// each for the flags, the rest the sort order. The human layouts must show
// control characters from the service as escapes, never as themselves.
#include <array>
#include <cstdlib>

#include "cli/parsed_options.h"
#include "core/console.h"
#include "core/json.h"
#include "fuzz_input.h"
#include "output/list_printers.h"
#include "output/post_printers.h"
#include "output/trend_location_printer.h"
#include "output/user_printers.h"
#include "records/normalize.h"

namespace {

using namespace vell;

constexpr std::array<const char*, 6> kFlags = {"csv",         "long",     "reverse",
                                               "decode_uris", "unsorted", "relative_dates"};
constexpr std::array<const char*, 13> kSorts = {
    "favorites", "followers",   "friends", "listed", "tweets", "since",  "tweeted",
    "members",   "subscribers", "mode",    "woeid",  "parent", "country"};

ParsedOptions options_of(std::uint8_t bits, std::uint8_t sort) {
  ParsedOptions options;
  for (std::size_t i = 0; i < kFlags.size(); ++i) options.set_flag(kFlags[i], (bits >> i) & 1);
  options.set_text("sort",
                   sort < kSorts.size() ? std::optional<std::string>(kSorts[sort]) : std::nullopt);
  return options;
}

// No byte that a terminal acts on: the C0 controls but line feed and tab,
// and DEL. (C1 controls are checked by the terminal text's own tests.)
void check_shown(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    fuzz::check(!((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F),
                "a control character reached the terminal");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const ParsedOptions options = options_of(data[0], data[1] % 16);
  const Json answer = parse_json(fuzz::as_text(data + 2, size - 2));
  if (answer.is_discarded()) return 0;
  const Clock clock = fixed_clock(Instant{1719792000, 0});

  StringOutputStream out;
  const auto posts = normalize_statuses(answer);
  print_tweets(posts, options, out, clock);
  if (!posts.empty()) print_status(posts.front(), options, out, clock);
  const auto users = normalize_users(answer);
  print_users(users, options, out, clock);
  print_user(users.empty() ? Json() : users.front(), options, out, clock);
  const auto lists = normalize_lists(answer, "https://x.com");
  print_lists(lists, options, out, clock);
  if (!lists.empty()) print_list_info(lists.front(), options, out, clock);
  if (answer.is_array()) {
    std::vector<TrendLocation> locations(answer.begin(), answer.end());
    print_trend_locations(locations, options, out);
  }
  if (!options.flag("csv")) check_shown(out.text());
  return 0;
}
