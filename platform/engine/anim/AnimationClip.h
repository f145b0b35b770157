#pragma once
// Keyframed motion of named parts of an object: position, rotation, scale, colour and
// visibility, sampled with linear interpolation (visibility steps: it holds each key's value
// until the next key). A part is named by its path below the animated object ("Lid",
// "Body/Arm"; "" is the object itself).
#include <string>
#include <vector>

#include "platform/engine/math/Vector4.h"

namespace engine {

enum class AnimatedProperty {
  LOCAL_POSITION,  // x, y, z
  LOCAL_ROTATION,  // Euler angles in degrees, interpolated per angle (so 0 -> 360 turns once)
  LOCAL_SCALE,     // x, y, z
  COLOR,           // r, g, b, a, written through the animator's colour writer
  ACTIVE,          // x > 0.5 shows the part, otherwise hides it
};

struct AnimationKey {
  float time = 0.0f;  // seconds from the start of the clip
  Vector4 value;
};

struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LOCAL_POSITION;
  std::vector<AnimationKey> keys;  // ascending time

  // The value at time; before the first key the first value, after the last the last one.
  Vector4 Sample(float time) const;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;  // seconds; AddCurve extends it to the last key

  AnimationClip() = default;
  AnimationClip(std::string name_, float length_) : name(std::move(name_)), length(length_) {}

  // Keys are sorted by time; a curve with no key is ignored. A key's value may be given as a
  // Vector3 for position, rotation and scale: {0.5f, Vector3(1, 2, 3)}.
  AnimationClip& AddCurve(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys);

  const std::vector<AnimationCurve>& curves() const { return curves_; }

 private:
  std::vector<AnimationCurve> curves_;
};

}  // namespace engine
