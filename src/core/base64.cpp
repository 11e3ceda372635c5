/*
 * Has libcrypto encode straight into a string sized beforehand, then cuts it to the length
 * reported.
 */
#include "core/base64.h"

#include "core/crypto_library.h"

namespace vell {

std::string base64_encode(std::string_view bytes) {
  const CryptoLibrary* crypto = crypto_library();
  if (crypto == nullptr) return {};
  // Four characters per started group of three bytes, plus the encoder's closing NUL: 4 bytes need
  // 8 + 1.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = crypto->encode_block(reinterpret_cast<unsigned char*>(out.data()),
                                           reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace vell
