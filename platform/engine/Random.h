#pragma once
// The game's random numbers: one seedable source with fixed output for a seed on every
// platform and library (xorshift128+ seeded through splitmix64; no std:: distributions).
//
// Range rules: integer ranges exclude their upper end, real ranges include both ends.
// Random is the process-wide source (seed 1 until InitState); RandomSource is the same
// generator as a value, for code that wants a private stream. Main thread only.
#include <cstdint>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

struct RandomState {
  std::uint64_t s0 = 0;
  std::uint64_t s1 = 0;
};

class RandomSource {
 public:
  explicit RandomSource(int seed = 1) { InitState(seed); }

  void InitState(int seed);
  RandomState GetState() const { return state_; }
  void SetState(RandomState state);

  // 64 uniformly random bits.
  std::uint64_t NextBits();
  // In [0, 1], both ends included (2^24 + 1 evenly spaced values).
  float value();
  // In [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // In [min, max] with both ends included (the ends may be given in either order).
  float Range(float min, float max);
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();
  Quaternion rotation();

 private:
  RandomState state_;
};

class Random {
 public:
  static void InitState(int seed);
  static RandomState GetState();
  static void SetState(RandomState state);
  static float value();
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float min, float max);
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  // The process-wide source itself.
  static RandomSource& Source();
};

}  // namespace engine
