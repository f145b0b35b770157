#pragma once
// Tweens of the current world (World::Current()), with shorthands for transforms.
//
//   Tweens::LocalMoveY(lid, 5.0f, 0.4f).SetEase(Ease::OUT_CUBIC);
//   Tweens::Kill(character->transform); // every running tween of that transform
//
// A transform tween has the transform as its target and is linked to it: once the transform's
// object is destroyed the tween stops without another write. Null transforms give an empty
// handle (and a log line).
#include <functional>

#include "platform/engine/math/Color.h"
#include "platform/engine/tween/TweenManager.h"

namespace engine {

class Transform;

enum class RotateMode {
  FAST,             // the shorter way to the end rotation
  FAST_BEYOND_360,  // Euler angles interpolated as given, so (0, 0, 360) turns once round
};

namespace Tweens {

// The current world's manager (its tween system is added on first use); without a world, a
// process-wide manager nobody steps.
TweenManager& Manager();

Tween Move(Transform* transform, Vector3 position, float duration);
Tween MoveX(Transform* transform, float x, float duration);
Tween MoveY(Transform* transform, float y, float duration);
Tween MoveZ(Transform* transform, float z, float duration);
Tween LocalMove(Transform* transform, Vector3 localPosition, float duration);
Tween LocalMoveX(Transform* transform, float x, float duration);
Tween LocalMoveY(Transform* transform, float y, float duration);
Tween LocalMoveZ(Transform* transform, float z, float duration);
// Euler angles in degrees.
Tween Rotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode = RotateMode::FAST);
Tween LocalRotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode = RotateMode::FAST);
Tween Rotate(Transform* transform, Quaternion rotation, float duration);
Tween LocalRotate(Transform* transform, Quaternion localRotation, float duration);
Tween Scale(Transform* transform, Vector3 localScale, float duration);
Tween Scale(Transform* transform, float uniformScale, float duration);

// Plain values and colours through callbacks (renderers, screen elements, fields).
Tween Value(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween Value(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
Tween Value(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
Tween Colour(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
// Only the alpha moves; the colour's other channels are read live at every write.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime = false);
Sequence NewSequence();

int Kill(const void* target, bool complete = false);
bool IsTweening(const void* target);

}  // namespace Tweens
}  // namespace engine
