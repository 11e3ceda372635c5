// Safe reads of JSON members. Every read of a record goes through these: they
// never throw, and they never convert a value into another kind behind the
// caller's back (nlohmann's get<> would turn 2^64-1 into -1 and 5.7 into 5).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace vell {

// The member `key` of `value` when `value` is an object that has it (whatever
// the member's kind, null included); nullptr otherwise.
const Json* member(const Json& value, std::string_view key);

// Whether `value` is an object that has the member `key`.
bool has_member(const Json& value, std::string_view key);

// The member when it is an object / an array; nullptr otherwise.
const Json* object_member(const Json& value, std::string_view key);
const Json* array_member(const Json& value, std::string_view key);

// The string held by `value`, or nullptr when it is not a JSON string.
const std::string* as_string(const Json& value);
// The member's string when the member is a JSON string; nullptr otherwise.
const std::string* string_member(const Json& value, std::string_view key);
// The member's string, or the empty text when it is missing or not a string.
std::string string_or_empty(const Json& value, std::string_view key);
// The member's string when it is a non-empty JSON string.
std::optional<std::string> non_empty_string_member(const Json& value, std::string_view key);

// The integer key of a member: a JSON integer within the signed 64-bit range
// as itself, anything else (a missing member, a record that is no object, a
// string of digits, any floating-point number, 5.0 too, an unsigned integer
// above 9223372036854775807) as 0. This is how counts and integer sort keys
// are read from records.
std::int64_t count_key(const Json& record, std::string_view key);

// Whether the member is the JSON value true (anything else, a missing member
// included, is false).
bool member_is_true(const Json& value, std::string_view key);

// Sets to[to_key] to a copy of from[from_key] when that member is present.
void copy_member(const Json& from, std::string_view from_key, Json& to, std::string_view to_key);
inline void copy_member(const Json& from, std::string_view key, Json& to) {
  copy_member(from, key, to, key);
}

}  // namespace vell
