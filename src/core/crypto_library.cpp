#include "core/crypto_library.h"

#include <dlfcn.h>

#include <mutex>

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

template <class Function>
bool resolve(void* handle, const char* name, Function& slot) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) return false;
  slot = reinterpret_cast<Function>(symbol);
  return true;
}

void load_once() {
  void* handle = nullptr;
  for (const char* name : kLibraryNames) {
    handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (handle != nullptr) break;
  }
  // The library stays loaded for the rest of the process.
  available = handle != nullptr && resolve(handle, "EVP_sha1", loaded.sha1) &&
              resolve(handle, "HMAC", loaded.hmac) &&
              resolve(handle, "RAND_bytes", loaded.rand_bytes) &&
              resolve(handle, "EVP_EncodeBlock", loaded.encode_block);
}

std::once_flag load_flag;

}  // namespace

const CryptoLibrary* crypto_library() {
  std::call_once(load_flag, load_once);
  return available ? &loaded : nullptr;
}

}  // namespace vell
