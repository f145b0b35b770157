/*
 * Adapts text to the byte-span Md5 and spells digests out as lower-case hex, two digits a byte.
 */
#include "platform/store/Digest.h"

namespace engine::store {

Md5Digest Md5(std::string_view text) {
  return Md5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5Hex(std::string_view text) { return ToHex(Md5(text)); }

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // High nibble first: 0xA7 gives DIGITS[10], then DIGITS[7], so "a7".
    hex.push_back(DIGITS[b >> 4]);
    hex.push_back(DIGITS[b & 0x0F]);
  }
  return hex;
}

}  // namespace engine::store
