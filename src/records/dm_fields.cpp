/*
 * Reads the sender, the partner, the text and the time of a direct-message event, preferring the
 * nested `message_create` members, or `created_timestamp` for the time, over their top-level
 * counterparts. The partner lookup rests on the sender lookup and, for flat events, on the
 * conversation id; the batch functions apply it to a list of events and pass over ids already
 * indexed. No state is kept between calls, and a member that is missing or of the wrong kind ends
 * in an empty string or no value, not an error.
 */
#include "records/dm_fields.h"

#include <cstdint>
#include <limits>

#include "records/api_time.h"
#include "records/field_readers.h"
#include "records/json_access.h"

namespace vell {
namespace {

// An optional '+' or '-' and one or more ASCII digits, nothing else, within
// the signed 64-bit range.
std::optional<std::int64_t> parse_int64(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Negative numbers reach one further than positive ones: the magnitude may be
  // 9223372036854775808 after a '-', but only 9223372036854775807 otherwise.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so `value` cannot wrap. With the positive limit and
    // 922337203685477580 read so far, a final 7 passes and an 8 is refused.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (!negative) return static_cast<std::int64_t>(value);
  // -value without negating the most negative integer.
  return value == 0 ? 0 : -static_cast<std::int64_t>(value - 1) - 1;
}

std::optional<Instant> instant_from_millis(std::int64_t millis) {
  std::int64_t seconds = millis / 1000;
  std::int64_t rest = millis % 1000;
  // Division truncates toward zero, so a time before 1970 leaves a negative rest. Borrowing a
  // second keeps the nanoseconds non-negative: -1 ms becomes second -1 with 999,000,000 nanos.
  if (rest < 0) {
    rest += 1000;
    --seconds;
  }
  const Instant t{seconds, static_cast<std::int32_t>(rest * 1'000'000)};
  if (!instant_in_range(t)) return std::nullopt;
  return t;
}

}  // namespace

std::string dm_sender_id(const Json& event) {
  const Json* taken = nullptr;
  // Presence decides, not kind: a nested `sender_id` that is not a string gives the empty id, and
  // the top-level one is not tried.
  if (const Json* create = object_member(event, "message_create");
      create != nullptr && has_member(*create, "sender_id")) {
    taken = member(*create, "sender_id");
  } else {
    taken = member(event, "sender_id");
  }
  if (taken == nullptr) return {};
  const std::string* id = as_string(*taken);
  return id == nullptr ? std::string() : *id;
}

std::string dm_partner_id(const Json& event, std::string_view own_id, bool sent) {
  std::string sender = dm_sender_id(event);
  // In this layout the direction comes from `sent` alone; neither `own_id` nor the conversation id
  // is consulted, even when the recipient is missing.
  if (has_member(event, "message_create")) {
    if (!sent) return sender;
    const Json* create = object_member(event, "message_create");
    const Json* target = create == nullptr ? nullptr : object_member(*create, "target");
    if (target == nullptr) return {};
    return non_empty_string_member(*target, "recipient_id").value_or(std::string());
  }
  // A received event that names the own id as its sender cannot identify the partner this way, so
  // it takes the same route as a sent one.
  if (!sent && sender != own_id) return sender;
  return partner_from_conversation_id(event, own_id).value_or(std::string());
}

std::optional<std::string> partner_from_conversation_id(const Json& event,
                                                        std::string_view own_id) {
  const std::string* conversation = string_member(event, "dm_conversation_id");
  if (conversation == nullptr) return std::nullopt;
  std::string_view rest = *conversation;
  // With own id "7", both "7-9" and "9-7" give "9", while "7-7" runs out of dashes and gives
  // nothing.
  while (true) {
    const std::size_t dash = rest.find('-');
    const std::string_view part = rest.substr(0, dash);
    if (part != own_id) return std::string(part);
    if (dash == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(dash + 1);
  }
}

void new_dm_partners(const Json::array_t& events, std::string_view own_id, bool sent,
                     const RecordIndex& names,
                     const std::function<bool(const std::string&)>& visit) {
  for (const Json& event : events) {
    const std::string partner = dm_partner_id(event, own_id, sent);
    if (partner.empty() || names.count(partner) != 0) continue;
    if (!visit(partner)) return;
  }
}

std::vector<std::string> new_dm_partners(const Json::array_t& events, std::string_view own_id,
                                         bool sent, const RecordIndex& names) {
  std::vector<std::string> out;
  new_dm_partners(events, own_id, sent, names, [&](const std::string& id) {
    out.push_back(id);
    return true;
  });
  return out;
}

std::string dm_text(const Json& event, bool decode_uris) {
  const Json* create = object_member(event, "message_create");
  const Json* data = create == nullptr ? nullptr : object_member(*create, "message_data");
  std::string text = data != nullptr && has_member(*data, "text") ? string_or_empty(*data, "text")
                                                                  : string_or_empty(event, "text");
  if (!decode_uris) return text;

  const Json* links = nullptr;
  const Json* entities = data == nullptr ? nullptr : object_member(*data, "entities");
  // The links are chosen separately from the text: without nested `urls`, the top-level ones are
  // applied even to a nested text.
  if (entities != nullptr && has_member(*entities, "urls")) {
    links = member(*entities, "urls");
  } else {
    links = member(event, "urls");
  }
  return links == nullptr ? text : expand_links(std::move(text), *links);
}

std::optional<Instant> dm_time(const Json& event) {
  if (const std::string* stamp = string_member(event, "created_timestamp")) {
    if (auto millis = parse_int64(*stamp)) {
      // A stamp that is not a number, or lies outside the supported years, is not final;
      // `created_at` still gets its turn.
      if (auto t = instant_from_millis(*millis)) return t;
    }
  }
  const std::string* created = string_member(event, "created_at");
  if (created == nullptr) return std::nullopt;
  return parse_api_time(*created);
}

}  // namespace vell
