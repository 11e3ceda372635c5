// Fields of direct-message events, read from either layout: the v1.1 event
// (`message_create`, `created_timestamp`) or the v2 event (`sender_id`,
// `text`, `urls`, `dm_conversation_id`, `created_at`).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "records/instant.h"
#include "records/record_ids.h"

namespace vell {

// The sender's id, empty when the event names none.
std::string dm_sender_id(const Json& event);

// The id of the other party: the receiver of a sent message, the sender of a
// received one, else taken from the conversation id. Empty when none is found.
std::string dm_partner_id(const Json& event, std::string_view own_id, bool sent);

// The first part of `dm_conversation_id` (split at '-') that is not the own
// id, even an empty one; nothing when there is no such part.
std::optional<std::string> partner_from_conversation_id(const Json& event, std::string_view own_id);

// Hands each non-empty partner id that `names` lacks to `visit`, in event
// order and as often as it occurs, until `visit` returns false.
void new_dm_partners(const Json::array_t& events, std::string_view own_id, bool sent,
                     const RecordIndex& names,
                     const std::function<bool(const std::string&)>& visit);
// All of them.
std::vector<std::string> new_dm_partners(const Json::array_t& events, std::string_view own_id,
                                         bool sent, const RecordIndex& names);

// The message text, with its links expanded when `decode_uris` is set.
std::string dm_text(const Json& event, bool decode_uris);

// The time of the event: `created_timestamp` (milliseconds since the epoch,
// as decimal text), else `parse_api_time` of `created_at`.
std::optional<Instant> dm_time(const Json& event);

}  // namespace vell
