// The program's JSON value: nlohmann's json, objects kept in sorted key order.
#pragma once

#include <nlohmann/json.hpp>

namespace vell {
using Json = nlohmann::json;
}  // namespace vell
