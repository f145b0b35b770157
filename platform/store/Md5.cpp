#include <openssl/evp.h>

#include "platform/engine/log/Log.h"
#include "platform/store/Digest.h"

namespace engine::store {

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
  Md5Digest digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size()) {
    // Only a crypto library without MD5 (a FIPS-only build) gets here.
    Log::Error("Md5: EVP_Digest failed");
    return Md5Digest{};
  }
  return digest;
}

}  // namespace engine::store
