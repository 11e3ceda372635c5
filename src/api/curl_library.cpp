#include "api/curl_library.h"

#include <mutex>

#include "core/shared_library.h"

namespace vell {
namespace {

// The shared object names to try, in order: the versioned name of the
// libcurl ABI the program is built against, then the development link.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

CurlLibrary loaded;
std::string load_error;

void load_once() {
  std::string reasons;
  void* handle = open_first_library(kLibraryNames, &reasons);
  if (handle == nullptr) {
    load_error = "libcurl could not be loaded: " + reasons;
    return;
  }
  const bool complete = resolve_function(handle, "curl_global_init", loaded.global_init) &&
                        resolve_function(handle, "curl_easy_init", loaded.easy_init) &&
                        resolve_function(handle, "curl_easy_cleanup", loaded.easy_cleanup) &&
                        resolve_function(handle, "curl_easy_reset", loaded.easy_reset) &&
                        resolve_function(handle, "curl_easy_setopt", loaded.easy_setopt) &&
                        resolve_function(handle, "curl_easy_getinfo", loaded.easy_getinfo) &&
                        resolve_function(handle, "curl_easy_perform", loaded.easy_perform) &&
                        resolve_function(handle, "curl_easy_strerror", loaded.easy_strerror) &&
                        resolve_function(handle, "curl_slist_append", loaded.slist_append) &&
                        resolve_function(handle, "curl_slist_free_all", loaded.slist_free_all);
  if (!complete) {
    load_error = "libcurl could not be loaded: a required function is missing";
    return;
  }
  // The library stays loaded for the rest of the process.
  if (loaded.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    load_error = "libcurl could not be initialised";
  }
}

std::once_flag load_flag;

}  // namespace

Expected<const CurlLibrary*, std::string> load_curl_library() {
  std::call_once(load_flag, load_once);
  if (!load_error.empty()) return Unexpected(load_error);
  return &loaded;
}

const CurlLibrary& curl_library() { return loaded; }

}  // namespace vell
