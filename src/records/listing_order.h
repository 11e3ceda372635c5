// The orders of the user, list and trend-location listings: chosen by a sort
// word, skipped when unsorted, turned round when reversed. The commands read
// the three from their `sort`, `unsorted` and `reverse` options.
//
// Every order is one key per record and a stable ascending sort by it:
// records with equal keys keep their arrival order, and there is no second
// key. Keys are read by fixed rules that never fail; a record that is not an
// object, or lacks the member, gets the empty text, no time or 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "records/instant.h"
#include "records/normalize.h"

namespace vell {

struct ListingOrder {
  std::string sort;       // compared exactly; empty or unknown: the default order
  bool unsorted = false;  // arrival order instead of the sort
  bool reverse = false;   // then turned round
};

// One location of the service's available-locations answer, as received.
using TrendLocation = Json;

// `count_key` (records/json_access.h) of `parentid` when the location has
// that member, whatever it holds; else of `parent_id`.
std::int64_t parent_key(const TrendLocation& location);

// The time of the user's `status`.`created_at`; 1970-01-01T00:00:00Z when
// there is none that parses.
Instant last_tweeted_at(const UserRecord& user);

// The `name` of an object `placeType` when that is a string, else the
// `place_type` string, else empty; lowercased.
std::string place_type_key(const TrendLocation& location);

// The printing order of a listing as positions into `records`: the order the
// sort word selects (compared exactly; any other word or none gives the
// default), none when unsorted, then reversed when asked. Text keys compare
// as bytes; times compare as instants, records without a parseable
// `created_at` before every record with one.
//   users: favorites, followers, friends, listed, tweets: `count_key` of
//          favourites_count, followers_count, friends_count, listed_count,
//          statuses_count; since: `created_at`; tweeted: `last_tweeted_at`;
//          default: `screen_name_of`, lowercased.
//   lists: members, subscribers: `count_key` of member_count,
//          subscriber_count; since: `created_at`; mode: `mode`, case kept
//          ("Public" before "private"); default: `slug`, lowercased.
//   trend locations: woeid: `count_key` of woeid; parent: `parent_key`;
//          country: `country`, lowercased; type: `place_type_key`;
//          default: `name`, lowercased.
std::vector<std::size_t> user_order(const std::vector<UserRecord>& users,
                                    const ListingOrder& order);
std::vector<std::size_t> list_order(const std::vector<ListRecord>& lists,
                                    const ListingOrder& order);
std::vector<std::size_t> trend_location_order(const std::vector<TrendLocation>& locations,
                                              const ListingOrder& order);

// The trend-location order applied to the locations in place.
void sort_trend_locations(std::vector<TrendLocation>& locations, const ListingOrder& order);

}  // namespace vell
