/*
 * Builds GUID text from 128 random bits, drawn either from a generator seeded by the system or
 * from a seedable session stream. A flag decides which one NewSessionGuid uses; NewGuid ignores
 * it.
 */
#include "platform/sdk/device/Guid.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/engine/Random.h"

namespace Brivolt::SDK {

namespace {

engine::RandomSource& SessionSource() {
  static engine::RandomSource source(1);
  return source;
}

bool& SessionIdsSeeded() {
  static bool seeded = false;
  return seeded;
}

template <class NextBits>
std::string Format(NextBits next) {
  std::uint8_t b[16];
  // Two 64-bit draws fill the 16 bytes, lowest byte first, so each GUID advances its source by
  // exactly two steps.
  for (int i = 0; i < 16; i += 8) {
    const std::uint64_t v = next();
    for (int k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
  }
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // 32 hex digits, 4 dashes and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace

std::string NewGuid() {
  static std::mt19937_64 generator{std::random_device{}()};
  return Format([] { return generator(); });
}

void SeedSessionIds(std::uint32_t seed) {
  // A stream apart from the game's: the same seed, mixed so the two never coincide.
  SessionSource().InitState(static_cast<int>(seed ^ 0x5E55105Du));
  SessionIdsSeeded() = true;
}

void RandomSessionIds() { SessionIdsSeeded() = false; }

std::string NewSessionGuid() {
  if (!SessionIdsSeeded()) return NewGuid();
  return Format([] { return SessionSource().NextBits(); });
}

}  // namespace Brivolt::SDK
