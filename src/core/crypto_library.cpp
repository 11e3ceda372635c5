#include "core/crypto_library.h"

#include <mutex>

#include "core/shared_library.h"

namespace vell {
namespace {

// The name of the libcrypto the program is built against (the build
// records it), then the development link.
#ifndef VELL_CRYPTO_SONAME
#define VELL_CRYPTO_SONAME "libcrypto.so"
#endif
constexpr const char* kLibraryNames[] = {VELL_CRYPTO_SONAME, "libcrypto.so"};

CryptoLibrary loaded;
bool available = false;

void load_once() {
  void* handle = open_first_library(kLibraryNames);
  // The library stays loaded for the rest of the process.
  available = handle != nullptr && resolve_function(handle, "EVP_sha1", loaded.sha1) &&
              resolve_function(handle, "HMAC", loaded.hmac) &&
              resolve_function(handle, "RAND_bytes", loaded.rand_bytes) &&
              resolve_function(handle, "EVP_EncodeBlock", loaded.encode_block);
}

std::once_flag load_flag;

}  // namespace

const CryptoLibrary* crypto_library() {
  std::call_once(load_flag, load_once);
  return available ? &loaded : nullptr;
}

}  // namespace vell
