/*
 * Builds the paging parameters of a timeline read, with timeline_query adding the standard fields
 * behind them. Page options that are not set leave no pair, except for the page size, which falls
 * back to its default.
 */
#include "api/timeline_params.h"

#include <algorithm>
#include <string>

#include "api/request_fields.h"

namespace vell {

Params timeline_params(const PageOptions& page) {
  Params params;
  params.emplace_back("max_results", page.number
                                         ? std::to_string(std::min(*page.number, kMaxPageSize))
                                         : kDefaultPageSize);
  const std::pair<const std::optional<std::string>*, const char*> optional_pairs[] = {
      {&page.exclude, "exclude"}, {&page.max_id, "until_id"}, {&page.since_id, "since_id"}};
  for (const auto& [value, key] : optional_pairs) {
    // The test is for presence only, so an option set to an empty string is still sent.
    if (*value) params.emplace_back(key, **value);
  }
  return params;
}

Params timeline_query(const PageOptions& page) {
  Params params = timeline_params(page);
  for (auto& pair : standard_fields()) params.push_back(std::move(pair));
  return params;
}

}  // namespace vell
