// Id texts of records and answers. Ids are texts, compared as bytes, never
// converted to numbers.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/json.h"

namespace vell {

// A record by its id text (copies of the records).
using RecordIndex = std::unordered_map<std::string, Json>;

// A string as itself; an integer of either 64-bit kind in plain decimal (a
// negative one with '-'); true and false as "true" and "false". Nothing for a
// floating-point number, null, an array or an object.
std::optional<std::string> value_text(const Json& value);

// The id text of a record: its string `id_str` (even empty), else the
// `value_text` of its `id`. Nothing for a record that is not an object.
std::optional<std::string> object_id(const Json& record);

// The `object_id` of a record when it is an id that a request may carry: one
// or more ASCII digits, as every id of the service is. Nothing for an empty
// or blank id, a boolean, a negative number, or any other text, so that a
// look-up never sends "true" or " " on as the id of what it found.
std::optional<std::string> decimal_id(const Json& record);

// The records by id; those without one are skipped, a later one with the same
// id replaces the earlier.
RecordIndex index_by_id(const Json::array_t& records);
// The same over a JSON value: an empty index unless it is an array.
RecordIndex index_by_id(const Json& records);

// The `object_id` of each record in order, records without one left out.
std::vector<std::string> record_ids(const Json::array_t& records);

// The ids of an answer: its `ids` array (`value_text` of each element), else
// the ids of its `data` array, else the one `object_id` of a `data` member.
std::vector<std::string> response_ids(const Json& response);

// A given id wins; else the post's string `author_id` (even empty).
std::optional<std::string> author_id_or(std::optional<std::string> given, const Json& post);

// A given id wins; else the `object_id` of the answer's `data` member.
std::optional<std::string> id_or_data_id(std::optional<std::string> given, const Json& response);

}  // namespace vell
