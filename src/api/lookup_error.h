// The failure of a look-up of what was typed: a request that failed, or an
// answer that names no record the caller can use.
#pragma once

#include <string>
#include <variant>

#include "api/api_error.h"

namespace vell {

// The service answered, but not with a usable record of what was asked for:
// no user, a user or list without an id of digits (none, an empty one), or
// no list of that name among its owner's. Callers never send the typed text
// on in the id's place.
struct NotFound {
  enum class Kind { User, List };
  Kind kind;
  std::string typed;  // the user or list as the look-up was given it
};

// Variants in this order: the request layer's error, passed on unchanged, and
// NotFound.
using LookupError = std::variant<ApiError, NotFound>;

}  // namespace vell
