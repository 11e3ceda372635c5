// Request parameters: ordered (key, value) pairs, sent in the URL query.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"

namespace vell {

using Params = std::vector<std::pair<std::string, std::string>>;

// Called with each value of a stream; returns whether to go on reading.
using StreamHandler = std::function<bool(const Json&)>;

}  // namespace vell
