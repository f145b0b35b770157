/*
 * Generates seeded random numbers and builds vectors and rotations from them. Every draw goes
 * through NextBits, which advances the two-word state; value and the integer Range scale its upper
 * 32 bits, and the other methods build on those floats. The rejection loops use a varying number
 * of draws, so an added call shifts whatever is drawn after it. Random forwards to one shared
 * RandomSource, so its callers all consume the same stream.
 */
#include "platform/engine/Random.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t UNIT_STEPS = (1ull << 24) + 1;  // values k / 2^24 for k in [0, 2^24]
// A power of two, so the scaling is exact, and k = 2^24 gives exactly 1.
constexpr float UNIT_SCALE = 1.0f / 16777216.0f;
}  // namespace

void RandomSource::InitState(int seed) {
  // The seed is sign-extended, so negative seeds are valid. SplitMix64 advances x and maps
  // distinct inputs to distinct outputs, so the two words always differ and cannot both be zero.
  std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
  state_.s0 = SplitMix64(x);
  state_.s1 = SplitMix64(x);
}

void RandomSource::SetState(RandomState state) {
  // An all-zero state would only ever yield zeros.
  if (state.s0 == 0 && state.s1 == 0) state.s1 = 1;
  state_ = state;
}

std::uint64_t RandomSource::NextBits() {
  std::uint64_t a = state_.s0;
  const std::uint64_t b = state_.s1;
  state_.s0 = b;
  a ^= a << 23;
  state_.s1 = a ^ b ^ (a >> 17) ^ (b >> 26);
  // The result is the new s1 plus the old one; the unsigned sum wraps modulo 2^64.
  return state_.s1 + b;
}

float RandomSource::value() {
  // The high 32 bits scaled onto [0, 2^24] (multiply-shift), so both ends can come up.
  const std::uint64_t k = ((NextBits() >> 32) * UNIT_STEPS) >> 32;
  return static_cast<float>(k) * UNIT_SCALE;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns without a draw, so the stream does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because a span such as INT_MIN to INT_MAX overflows int. For
  // Range(1, 7) the span is 6, and high bits of 0x80000000 give k = 3 and the result 4.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  const std::uint64_t k = ((NextBits() >> 32) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(k));
}

float RandomSource::Range(float min, float max) {
  const float t = value();
  // Weighted form: t == 0 gives min and t == 1 gives max exactly.
  const float v = min * (1.0f - t) + max * t;
  // Rounding could push the sum just past an end. The min and max also order reversed ends, as
  // std::clamp requires.
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vector3 RandomSource::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points outside the sphere are redrawn, which keeps the distribution even; about 52 percent
    // of the cube's points pass.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 RandomSource::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 RandomSource::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float sq = p.sqrMagnitude();
    // Points closer than 0.001 to the centre are redrawn, since dividing by a length near zero
    // would magnify rounding errors or divide by zero.
    if (sq > 1e-6f) return p / Mathf::Sqrt(sq);
  }
}

Quaternion RandomSource::rotation() {
  // Shoemake's uniform rotation from three uniform numbers.
  const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  // The squares of a and b add up to 1, so the quaternion has unit length without being
  // normalized.
  const float a = Mathf::Sqrt(1.0f - u1), b = Mathf::Sqrt(u1);
  return Quaternion(a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3));
}

RandomSource& Random::Source() {
  static RandomSource source(1);
  return source;
}

void Random::InitState(int seed) { Source().InitState(seed); }
RandomState Random::GetState() { return Source().GetState(); }
void Random::SetState(RandomState state) { Source().SetState(state); }
float Random::value() { return Source().value(); }
int Random::Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
Vector3 Random::insideUnitSphere() { return Source().insideUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Source().insideUnitCircle(); }
Vector3 Random::onUnitSphere() { return Source().onUnitSphere(); }
Quaternion Random::rotation() { return Source().rotation(); }

}  // namespace engine
