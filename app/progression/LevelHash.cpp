/*
 * Turns level names and 16-byte digests into two 64-bit halves and back, and compares the halves
 * so that a std::set can keep them sorted.
 */
#include "app/progression/LevelHash.h"

#include "platform/store/Digest.h"

namespace Brivolt {
namespace {

uint64_t ReadLE64(const uint8_t* p) {
  // Built byte by byte, so the host's byte order has no effect: 01 02 and six zeros give 0x0201.
  // Without the widening cast the later shifts would overflow int.
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

int LevelHash::CompareTo(const LevelHash& other) const {
  if (high != other.high) return high < other.high ? -1 : 1;
  if (low != other.low) return low < other.low ? -1 : 1;
  return 0;
}

LevelHash LevelHash::FromDigest(const std::array<uint8_t, 16>& digest) {
  return {ReadLE64(digest.data()), ReadLE64(digest.data() + 8)};
}

LevelHash LevelHash::FromName(std::string_view utf8Name) { return FromDigest(engine::store::Md5(utf8Name)); }

std::array<uint8_t, 16> LevelHash::ToDigest() const {
  std::array<uint8_t, 16> d{};
  for (int i = 0; i < 8; ++i) {
    d[i] = static_cast<uint8_t>(low >> (8 * i));
    d[8 + i] = static_cast<uint8_t>(high >> (8 * i));
  }
  return d;
}

}  // namespace Brivolt
