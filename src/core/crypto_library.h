// OpenSSL's libcrypto, loaded when first needed rather than at start: its
// loading and relocation were a fifth of a short run, and help, version,
// `ruler` and the account commands never sign or encode anything. It is
// loaded by its shared-object name, so that libcurl's TLS, loaded later,
// finds the same copy: one OpenSSL in the process.
#pragma once

#include <openssl/evp.h>

#include <cstddef>

namespace vell {

// The libcrypto functions the program calls.
struct CryptoLibrary {
  const EVP_MD* (*sha1)();
  unsigned char* (*hmac)(const EVP_MD* md, const void* key, int key_length,
                         const unsigned char* data, std::size_t data_length, unsigned char* out,
                         unsigned int* out_length);
  int (*rand_bytes)(unsigned char* out, int count);
  int (*encode_block)(unsigned char* out, const unsigned char* in, int count);
};

// The library, loaded once per process; nullptr when it cannot be loaded (no
// request can be sent then either, since libcurl's TLS needs it).
const CryptoLibrary* crypto_library();

}  // namespace vell
