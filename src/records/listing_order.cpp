/*
 * Turns a sort word into a list of positions, leaving the records where they are. Each order
 * function passes listing_order a callback that maps the word to a key reader; stable_order
 * computes the keys and sorts the positions by them. Reversal comes last, on the finished
 * positions. Only sort_trend_locations goes on to rearrange the records themselves.
 */
#include "records/listing_order.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <type_traits>

#include "core/ascii.h"
#include "records/field_readers.h"
#include "records/json_access.h"

namespace vell {
namespace {

std::string lower_text_key(const Json& record, std::string_view key) {
  return ascii_lowercase(string_or_empty(record, key));
}

// Positions 0..n-1 sorted stably by a key computed once per record. A string
// key compares as unsigned bytes (std::string's char_traits<char>::lt does),
// a proper prefix first.
template <class KeyFn>
std::vector<std::size_t> stable_order(const std::vector<Json>& records, KeyFn key_of) {
  using Key = std::invoke_result_t<KeyFn, const Json&>;
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (records.size() < 2) return order;
  std::vector<Key> keys;
  keys.reserve(records.size());
  // Keys stay in arrival order while only the positions move, so keys[i] belongs to records[i]
  // throughout the sort. Computing them first also spares the comparisons from reading JSON again.
  for (const Json& record : records) keys.push_back(key_of(record));
  // Positions start out ascending, so stability is what keeps equal keys in arrival order: keys 3,
  // 1, 3 give positions 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

std::vector<std::size_t> identity_order(std::size_t n) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  return order;
}

std::vector<std::size_t> by_count(const std::vector<Json>& records, std::string_view member) {
  return stable_order(records, [member](const Json& r) { return count_key(r, member); });
}

std::vector<std::size_t> by_text(const std::vector<Json>& records, std::string_view member) {
  return stable_order(records, [member](const Json& r) { return lower_text_key(r, member); });
}

std::vector<std::size_t> by_created_at(const std::vector<Json>& records) {
  // std::optional orders an empty value before every value.
  return stable_order(records, [](const Json& r) { return created_at_time(r); });
}

// The steps shared by the three listings around the chosen sort.
template <class SortFn>
std::vector<std::size_t> listing_order(const std::vector<Json>& records,
                                       const ListingOrder& listing, SortFn sort_by_word) {
  // With unsorted set the callback is not run, so the sort word has no effect.
  std::vector<std::size_t> order =
      listing.unsorted ? identity_order(records.size()) : sort_by_word(listing.sort);
  // Turning the whole list round also turns ties round: positions 1, 0, 2 for keys 3, 1, 3 become
  // 2, 0, 1, with the later of the two equal records first. An unsorted listing is reversed too.
  if (listing.reverse) std::reverse(order.begin(), order.end());
  return order;
}

// Needs each position of records exactly once in order. A repeated position would pick up a record
// already moved from, and a left-out one would lose its record at the swap.
void apply_order(std::vector<Json>& records, const std::vector<std::size_t>& order) {
  std::vector<Json> ordered;
  ordered.reserve(records.size());
  for (std::size_t at : order) ordered.push_back(std::move(records[at]));
  records.swap(ordered);
}

}  // namespace

std::int64_t parent_key(const TrendLocation& location) {
  // Presence decides, not readability: a location with a null parentid and a parent_id of 5 gets
  // 0, not 5.
  if (has_member(location, "parentid")) return count_key(location, "parentid");
  return count_key(location, "parent_id");
}

Instant last_tweeted_at(const UserRecord& user) {
  const Json* status = object_member(user, "status");
  // Users without a usable time share the epoch as a real key, so they sort after a time before
  // 1970. This differs from by_created_at, where a missing time comes before every time.
  if (status == nullptr) return Instant{};
  return created_at_time(*status).value_or(Instant{});
}

std::string place_type_key(const TrendLocation& location) {
  if (const Json* place_type = object_member(location, "placeType")) {
    // An empty name still wins here; only a missing or non-string one falls through to place_type.
    if (const std::string* name = string_member(*place_type, "name")) return ascii_lowercase(*name);
  }
  return lower_text_key(location, "place_type");
}

std::vector<std::size_t> user_order(const std::vector<UserRecord>& users,
                                    const ListingOrder& order) {
  return listing_order(users, order, [&users](const std::string& word) {
    if (word == "favorites") return by_count(users, "favourites_count");
    if (word == "followers") return by_count(users, "followers_count");
    if (word == "friends") return by_count(users, "friends_count");
    if (word == "listed") return by_count(users, "listed_count");
    if (word == "tweets") return by_count(users, "statuses_count");
    if (word == "since") return by_created_at(users);
    if (word == "tweeted") return stable_order(users, last_tweeted_at);
    // Reached by the empty word as well as by an unknown one, so a new sort word must be tested
    // above this line.
    return stable_order(users, [](const Json& u) { return ascii_lowercase(screen_name_of(u)); });
  });
}

std::vector<std::size_t> list_order(const std::vector<ListRecord>& lists,
                                    const ListingOrder& order) {
  return listing_order(lists, order, [&lists](const std::string& word) {
    if (word == "members") return by_count(lists, "member_count");
    if (word == "subscribers") return by_count(lists, "subscriber_count");
    if (word == "since") return by_created_at(lists);
    if (word == "mode") {
      return stable_order(lists, [](const Json& l) { return string_or_empty(l, "mode"); });
    }
    return by_text(lists, "slug");
  });
}

std::vector<std::size_t> trend_location_order(const std::vector<TrendLocation>& locations,
                                              const ListingOrder& order) {
  return listing_order(locations, order, [&locations](const std::string& word) {
    if (word == "woeid") return by_count(locations, "woeid");
    if (word == "parent") return stable_order(locations, parent_key);
    if (word == "country") return by_text(locations, "country");
    if (word == "type") return stable_order(locations, place_type_key);
    return by_text(locations, "name");
  });
}

void sort_trend_locations(std::vector<TrendLocation>& locations, const ListingOrder& order) {
  // The positions are complete before apply_order starts moving records, so no key is read from a
  // moved record.
  apply_order(locations, trend_location_order(locations, order));
}

}  // namespace vell
