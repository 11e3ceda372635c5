// libcurl, loaded when the first HTTP client is built rather than at start:
// libcurl and the libraries it needs are most of the program's start-up
// time, and commands that make no request (help, version, the local account
// commands) should not pay for them.
#pragma once

#include <curl/curl.h>

#include <string>

#include "core/expected.h"

namespace vell {

// The libcurl functions the program calls.
struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* handle);
  void (*easy_reset)(CURL* handle);
  CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
  CURLcode (*easy_perform)(CURL* handle);
  const char* (*easy_strerror)(CURLcode code);
  curl_slist* (*slist_append)(curl_slist* list, const char* text);
  void (*slist_free_all)(curl_slist* list);
};

// Loads libcurl and runs its global initialisation, once per process.
// The error text says why it could not be loaded.
Expected<const CurlLibrary*, std::string> load_curl_library();

// The library loaded by load_curl_library(); only valid after it succeeded.
const CurlLibrary& curl_library();

}  // namespace vell
