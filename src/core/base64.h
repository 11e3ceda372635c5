// Standard Base64 (RFC 4648), padded with '='.
#pragma once

#include <string>
#include <string_view>

namespace vell {

// Empty when libcrypto cannot be loaded (core/crypto_library.h).
std::string base64_encode(std::string_view bytes);

}  // namespace vell
