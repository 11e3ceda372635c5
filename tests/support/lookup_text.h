// A look-up's failure as one text, for tests: the request layer's error as
// it is displayed, or "not found: user 'NAME'" / "not found: list 'LIST'".
#pragma once

#include <string>
#include <variant>

#include "api/lookup_error.h"

namespace vell::testing {

inline std::string lookup_text(const LookupError& error) {
  if (const ApiError* failed = std::get_if<ApiError>(&error)) return failed->display();
  const NotFound& missing = std::get<NotFound>(error);
  return std::string("not found: ") + (missing.kind == NotFound::Kind::User ? "user" : "list") +
         " '" + missing.typed + "'";
}

}  // namespace vell::testing
