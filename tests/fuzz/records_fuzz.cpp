// Record normalisation and the field readers on any JSON answer: posts,
// users and lists rebuilt into the v1.1 layout, their display texts, and the
// fields of direct-message events. Nothing here may fail or throw. A page of
// posts read straight from the text gives exactly the posts of the whole
// answer.
#include <algorithm>

#include "core/json.h"
#include "fuzz_input.h"
#include "records/dm_fields.h"
#include "records/field_readers.h"
#include "records/json_access.h"
#include "records/normalize.h"
#include "records/post_page.h"
#include "records/record_ids.h"

namespace {

using namespace vell;

// The longest expansion among a post's link entries.
std::size_t longest_expansion(const Json& post) {
  const Json* entities = object_member(post, "entities");
  const Json* urls = entities == nullptr ? nullptr : array_member(*entities, "urls");
  std::size_t longest = 0;
  if (urls == nullptr) return longest;
  for (const Json& entry : *urls) {
    if (const std::string* expanded = string_member(entry, "expanded_url")) {
      longest = std::max(longest, expanded->size());
    }
  }
  return longest;
}

void read_post(const Json& post) {
  const std::string plain = tweet_text(post, false);
  const std::string expanded = tweet_text(post, true);
  // Each link of the text is replaced once, and a link is at least one byte.
  fuzz::check(expanded.size() <= std::max<std::size_t>(1, longest_expansion(post)) * plain.size(),
              "a link was expanded more than once");
  fuzz::check(expanded.size() <= std::max(kExpandedTextLimit, plain.size()),
              "the expanded text passed its bound");
  if (const Json* user = object_member(post, "user")) screen_name_of(*user);
  screen_name_or(post, "@@fallback");
  location_of(post);
  created_at_time(post);
  object_id(post);
}

void read_dm_events(const Json& events) {
  if (!events.is_array()) return;
  for (const Json& event : events) {
    dm_sender_id(event);
    dm_partner_id(event, "1", true);
    dm_partner_id(event, "1", false);
    partner_from_conversation_id(event, "1");
    const std::string plain = dm_text(event, false);
    fuzz::check(dm_text(event, true).size() <= std::max(kExpandedTextLimit, plain.size()),
                "the expanded message passed its bound");
    dm_time(event);
  }
  const RecordIndex names;
  new_dm_partners(events.get_ref<const Json::array_t&>(), "1", true, names);
  new_dm_partners(events.get_ref<const Json::array_t&>(), "1", false, names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const Json answer = parse_json(text);
  const PostPage page = read_post_page(text);
  if (answer.is_discarded()) {
    fuzz::check(page.posts.empty() && !page.outline.is_object(), "posts read from no JSON");
    return 0;
  }
  const std::vector<TweetRecord> posts = normalize_statuses(answer);
  fuzz::check(page.posts == posts, "the page read differs from the whole answer");
  fuzz::check(page.outline.is_object() == answer.is_object() &&
                  (!answer.is_object() || page.outline.empty() == answer.empty()),
              "the page read goes on where the whole answer would not");
  for (const Json& post : posts) read_post(post);
  for (const Json& user : normalize_users(answer)) {
    screen_name_of(user);
    object_id(user);
    if (const Json* status = member(user, "status")) read_post(*status);
  }
  for (const Json& list : normalize_lists(answer, "https://x.com")) object_id(list);
  response_ids(answer);
  read_dm_events(answer);
  for (const char* key : {"data", "events"}) {
    if (const Json* events = member(answer, key)) read_dm_events(*events);
  }
  return 0;
}
