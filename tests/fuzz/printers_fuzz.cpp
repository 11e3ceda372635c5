// The printers of posts, users, lists and trend locations, on the records of
// any JSON answer, in every layout. The first byte picks the print format and
// the listing order's flags, the second the sort word. The human layouts must show
// control characters from the service as escapes, never as themselves.
#include <array>
#include <cstdlib>

#include "core/console.h"
#include "core/json.h"
#include "fuzz_input.h"
#include "output/list_printers.h"
#include "output/post_printers.h"
#include "output/print_format.h"
#include "output/trend_location_printer.h"
#include "output/user_printers.h"
#include "records/listing_order.h"
#include "records/normalize.h"

namespace {

using namespace vell;

constexpr std::array<const char*, 13> kSorts = {
    "favorites", "followers",   "friends", "listed", "tweets", "since",  "tweeted",
    "members",   "subscribers", "mode",    "woeid",  "parent", "country"};

// Bits 0 and 1: the layout; then reverse, relative dates, decoded links,
// unsorted, reversed listing.
PrintFormat format_of(std::uint8_t bits) {
  PrintFormat format;
  format.layout = (bits & 3) == 1   ? PrintLayout::Long
                  : (bits & 3) == 2 ? PrintLayout::Csv
                                    : PrintLayout::Human;
  format.reverse = bits & 4;
  format.relative_dates = bits & 8;
  format.decode_uris = bits & 16;
  return format;
}

ListingOrder order_of(std::uint8_t bits, std::uint8_t sort) {
  ListingOrder order;
  order.sort = sort < kSorts.size() ? kSorts[sort] : "";
  order.unsorted = bits & 32;
  order.reverse = bits & 64;
  return order;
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
  const PrintFormat format = format_of(data[0]);
  const ListingOrder order = order_of(data[0], data[1] % 16);
  const Json answer = parse_json(fuzz::as_text(data + 2, size - 2));
  if (answer.is_discarded()) return 0;
  const Clock clock = fixed_clock(Instant{1719792000, 0});

  StringOutputStream out;
  const auto posts = normalize_statuses(answer);
  print_tweets(posts, format, out, clock);
  if (!posts.empty()) print_status(posts.front(), format, out, clock);
  const auto users = normalize_users(answer);
  print_users(users, format, order, out, clock);
  print_user(users.empty() ? Json() : users.front(), format, out, clock);
  const auto lists = normalize_lists(answer, "https://x.com");
  print_lists(lists, format, order, out, clock);
  if (!lists.empty()) print_list_info(lists.front(), format, out, clock);
  if (answer.is_array()) {
    std::vector<TrendLocation> locations(answer.begin(), answer.end());
    print_trend_locations(locations, format, order, out);
  }
  if (format.layout != PrintLayout::Csv) check_shown(out.text());
  return 0;
}
