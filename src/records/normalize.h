// Rebuilding of v2 records into the v1.1 key layout that every printer, sort
// and command reads. Records already in the v1.1 layout pass through as
// copies. Nothing here fails: odd shapes give fewer members or fewer records.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace vell {

// Posts, users and lists in the v1.1 key layout (JSON objects).
using TweetRecord = Json;
using UserRecord = Json;
using ListRecord = Json;

// An included record (an author, a place, a pinned post, a list's owner) is
// copied into every record that names it, so an answer naming one huge record
// many times could multiply into gigabytes. The copies made for one answer
// hold this much at most, far above any real answer; past it a record gets
// what it gets when the included record is missing.
inline constexpr std::size_t kIncludedCopyLimit = std::size_t{64} << 20;

// What one copy of an included record costs against that limit: the bytes of
// its texts (strings and keys), plus one for each value.
std::size_t included_record_size(const Json& value);

// A v2 user as a v1.1 user: `screen_name`/`username`, counts out of
// `public_metrics`. A record with `screen_name` is returned as a copy.
UserRecord user_from_v2(const Json& user);

// The records of an answer of either version, in the answer's order. A v2
// post becomes a v1.1 post, its author looked up in includes.users (a bare
// four-member author made of `author_id` when missing) and its place in
// includes.places; a post with `user` is kept as a copy. A v2 list becomes a
// v1.1 list: `slug` from `name`, `mode` from `private`, the owner from
// includes.users, and `uri` = web_base + "/i/lists/" + id; a list with `slug`
// or `full_name` is kept as a copy. A v2 `data` member gives its elements
// when it is an array, one record when it is an object, and no record when
// it is anything else (null, a text, a number): all three agree on that.
std::vector<UserRecord> normalize_users(const Json& response);
std::vector<TweetRecord> normalize_statuses(const Json& response);
std::vector<ListRecord> normalize_lists(const Json& response, std::string_view web_base);

// Whether a record has anything to show: an object with a member.
bool has_fields(const Json& record);

// The one record that a detail view shows of `answer`: the first of
// `records` (what a normaliser made of the answer), else the answer itself
// when it is an object without `data` (a record as an older endpoint sends
// it). Nothing when that record has no fields: an empty answer (a blank body
// reads as null), or a `data` that held no record.
std::optional<Json> shown_record(std::vector<Json> records, const Json& answer);

}  // namespace vell
