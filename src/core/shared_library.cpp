#include "core/shared_library.h"

namespace vell {

void* open_first_library(std::span<const char* const> names, std::string* reasons) {
  for (const char* name : names) {
    void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (handle != nullptr) return handle;
    if (reasons != nullptr) {
      const char* reason = dlerror();
      if (!reasons->empty()) *reasons += "; ";
      *reasons += reason != nullptr ? reason : name;
    }
  }
  return nullptr;
}

}  // namespace vell
