// Display texts read out of v1.1-layout records, with their fall-backs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "records/instant.h"

namespace vell {

// The text of a post (`full_text`, else `text`; a member that is present but
// not a string gives the empty text). With `decode_uris` its shortened links
// are replaced by the expanded ones of `entities`.`urls`.
std::string tweet_text(const Json& post, bool decode_uris);

// The length that link expansion lets a text reach, unless the text is
// longer already: one short link can stand for a long expansion many times
// over, and without a bound the text would grow to its length times the
// expansion's.
inline constexpr std::size_t kExpandedTextLimit = std::size_t{1} << 20;  // 1 MiB

// Replaces each short link in `text` by its expansion, in one pass over the
// text as given: `urls` is an array of {"url", "expanded_url"}; occurrences
// are found from the left, exactly and without overlap, the longer link
// winning where two start at the same place, and the inserted text is never
// searched again. Entries that are not objects with two string members, or
// whose `url` is empty, are skipped; of two entries for one link the first
// counts. The result never passes kExpandedTextLimit or the text's own
// length, whichever is larger: at the first link whose expansion would pass
// it, expansion stops and the rest of the text is kept as sent, so the
// reader still sees the whole post, its later links short.
std::string expand_links(std::string text, const Json& urls);

// The screen name of a user record: a `screen_name` member as its string (the
// empty text when it is not one; `username` is then not read), else the
// `username` member the same way, else the empty text.
std::string screen_name_of(const Json& user);

// As screen_name_of, but where no string is found the fall-back is used,
// without its leading '@' characters.
std::string screen_name_or(const Json& user, std::string_view fallback);

// One line naming the place of a post, from the most detailed combination of
// its place's values; empty when it has no usable place.
std::string location_of(const Json& post);

// The time of a record: `parse_api_time` of its `created_at` when that is a
// JSON string; nothing otherwise (missing, another kind, unparseable).
std::optional<Instant> created_at_time(const Json& record);

}  // namespace vell
