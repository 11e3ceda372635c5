// Shared libraries opened at run time, and their functions read by name.
#pragma once

#include <dlfcn.h>

#include <span>
#include <string>

namespace vell {

// The first of `names` that loads (lazy binding, symbols kept local), or
// null. When none loads and `reasons` is given, it receives each failure's
// reason, joined by "; ".
void* open_first_library(std::span<const char* const> names, std::string* reasons = nullptr);

// Reads the function `name` of the library into `slot`; false when the
// library has none.
template <class Function>
bool resolve_function(void* library, const char* name, Function& slot) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return false;
  slot = reinterpret_cast<Function>(symbol);
  return true;
}

}  // namespace vell
