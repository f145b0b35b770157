/*
 * Builds clips from keyed curves and samples a curve at a given time. AddCurve sorts the keys, and
 * the binary search in Sample relies on that order, so keys filled in directly must already be
 * ascending.
 */
#include "platform/engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationCurve::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key after time; keys are few per curve, so the binary search is plenty.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  if (property == AnimatedProperty::ACTIVE || b.time <= a.time) return a.value;
  // Between keys at 1 s and 3 s with values 10 and 20, time 1.5 gives u = 0.25 and the result
  // 12.5.
  const float u = (time - a.time) / (b.time - a.time);
  return {a.value.x + (b.value.x - a.value.x) * u, a.value.y + (b.value.y - a.value.y) * u,
          a.value.z + (b.value.z - a.value.z) * u, a.value.w + (b.value.w - a.value.w) * u};
}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys) {
  if (keys.empty()) return *this;
  // A stable sort keeps keys of equal time in the order given, so two of them inside a curve make
  // a jump from the first value to the second.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  length = std::max(length, keys.back().time);
  curves_.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

}  // namespace engine
