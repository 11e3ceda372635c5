#include "api/timeline_params.h"

#include <algorithm>
#include <string>

#include "api/option_reads.h"
#include "api/request_fields.h"

namespace vell {

Params timeline_params(const ParsedOptions& options) {
  Params params;
  const auto number = number_option(options);
  params.emplace_back("max_results",
                      number ? std::to_string(std::min(*number, kMaxPageSize)) : kDefaultPageSize);
  const std::pair<OptionName, const char*> optional_pairs[] = {
      {kExclude, "exclude"}, {kMaxId, "until_id"}, {kSinceId, "since_id"}};
  for (const auto& [option, key] : optional_pairs) {
    if (auto value = options.text(option)) params.emplace_back(key, std::move(*value));
  }
  return params;
}

Params timeline_query(const ParsedOptions& options) {
  Params params = timeline_params(options);
  for (auto& pair : standard_fields()) params.push_back(std::move(pair));
  return params;
}

}  // namespace vell
