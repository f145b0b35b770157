#pragma once
// Digest of a level name as kept in the progress file: MD5 bytes 0..7 and 8..15 read little-endian.
#include <array>
#include <cstdint>
#include <string_view>

namespace Brivolt {

struct LevelHash {
  uint64_t low = 0;
  uint64_t high = 0;

  // Orders by high first, then low, both unsigned; returns -1, 0 or 1.
  int CompareTo(const LevelHash& other) const;

  static LevelHash FromDigest(const std::array<uint8_t, 16>& digest);
  static LevelHash FromName(std::string_view utf8Name);
  std::array<uint8_t, 16> ToDigest() const;

  friend bool operator==(const LevelHash& a, const LevelHash& b) { return a.low == b.low && a.high == b.high; }
  friend bool operator<(const LevelHash& a, const LevelHash& b) { return a.CompareTo(b) < 0; }
};

}  // namespace Brivolt
