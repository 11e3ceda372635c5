/*
 * Turns a typed list argument into an id by narrowing in steps: the owner's name gives a user id,
 * that id fetches the owner's lists, and the matching runs over them in memory. A failed request
 * ends the look-up with its own error.
 */
#include "api/list_lookup.h"

#include <optional>
#include <vector>

#include "api/app_only_listings.h"
#include "api/bearer_requests.h"
#include "api/user_lookup.h"
#include "core/ascii.h"
#include "records/json_access.h"
#include "records/names.h"
#include "records/record_ids.h"

namespace vell {
namespace {

// What a list record is known by: its "slug" when it has that member (empty
// unless a string), else its "name" the same way.
std::string candidate_text(const Json& list) {
  if (has_member(list, "slug")) return string_or_empty(list, "slug");
  return string_or_empty(list, "name");
}

// The result points into `lists`, so that vector must outlive it.
const Json* find_list(const std::vector<ListRecord>& lists, std::string_view list_part) {
  if (list_part.empty()) return nullptr;
  std::vector<std::string> candidates;
  candidates.reserve(lists.size());
  for (const Json& list : lists) {
    candidates.push_back(candidate_text(list));
    if (equals_ignoring_ascii_case(candidates.back(), list_part)) return &list;
  }
  // Reached only after the first loop has seen every list, so an exact match further down beats a
  // slug-form match nearer the top. By now candidates[i] belongs to lists[i].
  const std::string target = list_slug(list_part);
  if (target.empty()) return nullptr;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (list_slug(candidates[i]) == target) return &lists[i];
  }
  return nullptr;
}

}  // namespace

Expected<std::string, LookupError> resolve_list_id(HttpBackend& backend, std::string_view argument,
                                                   bool is_id, std::string_view default_owner) {
  if (is_id) return std::string(argument);
  auto [owner, list_part] = split_owner_list(argument, default_owner);
  const auto list_not_found = [&] {
    return Unexpected<LookupError>(NotFound{NotFound::Kind::List, std::string(argument)});
  };

  auto owner_id = resolve_user_id(backend, get_bearer, owner, false);
  if (!owner_id) return Unexpected(std::move(owner_id).error());

  auto lists = fetch_owned_lists(backend, *owner_id);
  if (!lists) return Unexpected<LookupError>(std::move(lists).error());
  const Json* match = find_list(*lists, list_part);
  if (match == nullptr) {
    // Tested only after matching fails: typing "2024" gives the id of a list with that name if
    // there is one, else "2024" itself.
    if (is_ascii_digits(list_part)) return list_part;
    return list_not_found();
  }
  std::optional<std::string> id = decimal_id(*match);
  if (!id) return list_not_found();
  return std::move(*id);
}

}  // namespace vell
