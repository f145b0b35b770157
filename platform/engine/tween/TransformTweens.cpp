/*
 * Builds tweens in the current world's TweenManager from transforms or from caller-supplied
 * callbacks. The transform shorthands go through TransformTween, which rejects null, wraps the
 * transform in a weak handle and has Bind attach target and link. The value, colour and delay
 * functions pass their callbacks to the manager without setting a target or link. Every call looks
 * the manager up again through Manager, so Kill and IsTweening search only the world that is
 * current at that moment.
 */
#include "platform/engine/tween/TransformTweens.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/world/World.h"

namespace engine::Tweens {

namespace {
// A false result makes TransformTween return an empty handle, on which chained setters do nothing.
bool Usable(const Transform* transform) {
  if (transform) return true;
  Log::Warning("[Tween] a transform tween was asked for a null transform");
  return false;
}

// Target and link of every transform tween; the accessors below resolve the weak handle on
// each call, and the link has stopped the tween before it could resolve to nothing.
Tween Bind(Tween tween, Transform* transform) { return tween.SetTarget(transform).SetLink(transform); }

// V is deduced from the end value and becomes the setter's parameter type, so get must return a
// matching type. The lambdas capture the weak handle, not the raw pointer.
template <class Get, class Set, class V>
Tween TransformTween(Transform* transform, Get get, Set set, V end, float duration) {
  // Must come before the handle and Bind, which both take the pointer as usable.
  if (!Usable(transform)) return {};
  Ref<Transform> ref(transform);
  // The accessors dereference ref.Get() without a check, so a tween made here must keep the link
  // that Bind sets.
  return Bind(
      Manager().To([ref, get] { return get(*ref.Get()); }, [ref, set](V v) { set(*ref.Get(), v); }, end, duration),
      transform);
}

// Tweens one component, with axis 0, 1 or 2 for x, y or z.
Tween Axis(Transform* transform, bool local, int axis, float value, float duration) {
  return TransformTween(
      transform, [local, axis](Transform& t) { return (local ? t.localPosition() : t.position())[axis]; },
      [local, axis](Transform& t, float v) {
        // Reads the whole position again at every write and replaces one component, so MoveX and
        // MoveY can run together. If the position is (3, 2, 0) and x becomes 4, the write is (4,
        // 2, 0) with the current y kept.
        Vector3 p = local ? t.localPosition() : t.position();
        p[axis] = v;
        local ? t.SetLocalPosition(p) : t.SetPosition(p);
      },
      value, duration);
}

// The mode decides which type is interpolated, not just the path. From zero to (0, 0, 270), FAST
// turns 90 degrees backwards, while the other mode counts the angle up through 270 degrees.
Tween Euler(Transform* transform, bool local, Vector3 euler, float duration, RotateMode mode) {
  // As a quaternion, an end of (0, 0, 360) is the same orientation as no turn at all, so full
  // turns need the Euler branch below.
  if (mode == RotateMode::FAST) {
    return TransformTween(
        transform, [local](Transform& t) { return local ? t.localRotation() : t.rotation(); },
        [local](Transform& t, Quaternion q) { local ? t.SetLocalRotation(q) : t.SetRotation(q); },
        Quaternion::Euler(euler), duration);
  }
  return TransformTween(
      transform, [local](Transform& t) { return local ? t.localEulerAngles() : t.eulerAngles(); },
      [local](Transform& t, Vector3 e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); }, euler, duration);
}
}  // namespace

// Don't keep the reference across a change of world, since it belongs to the world that was
// current at the call.
TweenManager& Manager() {
  if (World* world = World::Current()) return TweenSystem::For(*world).tweens();
  // Gives callers a valid reference even without a world. The warning appears once per process,
  // and any function here that reaches Manager can trigger it, including Kill and IsTweening.
  static TweenManager unstepped;
  static bool warned = false;
  if (!warned) Log::Warning("[Tween] tweens made with no current world do not run");
  warned = true;
  return unstepped;
}

Tween Move(Transform* transform, Vector3 position, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); }, position,
      duration);
}
Tween MoveX(Transform* transform, float x, float duration) { return Axis(transform, false, 0, x, duration); }
Tween MoveY(Transform* transform, float y, float duration) { return Axis(transform, false, 1, y, duration); }
Tween MoveZ(Transform* transform, float z, float duration) { return Axis(transform, false, 2, z, duration); }

// Same as Move, but in the parent's space, so the object still follows a moving parent during the
// tween.
Tween LocalMove(Transform* transform, Vector3 localPosition, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localPosition(); }, [](Transform& t, Vector3 v) { t.SetLocalPosition(v); },
      localPosition, duration);
}
Tween LocalMoveX(Transform* transform, float x, float duration) { return Axis(transform, true, 0, x, duration); }
Tween LocalMoveY(Transform* transform, float y, float duration) { return Axis(transform, true, 1, y, duration); }
Tween LocalMoveZ(Transform* transform, float z, float duration) { return Axis(transform, true, 2, z, duration); }

Tween Rotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode) {
  return Euler(transform, false, eulerAngles, duration, mode);
}
Tween LocalRotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode) {
  return Euler(transform, true, eulerAngles, duration, mode);
}
// Interpolates quaternions directly, as the FAST Euler mode does after converting its angles.
Tween Rotate(Transform* transform, Quaternion rotation, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.rotation(); }, [](Transform& t, Quaternion q) { t.SetRotation(q); },
      rotation, duration);
}
Tween LocalRotate(Transform* transform, Quaternion localRotation, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, localRotation, duration);
}

Tween Scale(Transform* transform, Vector3 localScale, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localScale(); }, [](Transform& t, Vector3 v) { t.SetLocalScale(v); },
      localScale, duration);
}
Tween Scale(Transform* transform, float uniformScale, float duration) {
  return Scale(transform, Vector3(uniformScale, uniformScale, uniformScale), duration);
}

// No link is set here or in the overloads below. If the callbacks use an object that may be
// destroyed, chain SetLink, and chain SetTarget if Kill should find the tween.
Tween Value(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Value(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration) {
  return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Value(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration) {
  return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Colour(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
  return Manager().To(std::move(getter), std::move(setter), endValue, duration);
}
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
  // Checked here because the wrapping lambdas are never empty themselves; calling an empty
  // std::function inside them would throw.
  if (!getter || !setter) return {};
  return Manager().To([getter] { return getter().a; },
                      [getter, setter](float a) {
                        // If other code turns the colour red during a fade, the next write keeps
                        // the red and changes only the alpha. Colour, by contrast, writes the
                        // whole value.
                        Color c = getter();
                        c.a = a;
                        setter(c);
                      },
                      alpha, duration);
}

// Without a current world the call lands in the unstepped manager, so the delay never runs out
// there.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime) {
  return Manager().DelayedCall(seconds, std::move(callback), unscaledTime);
}
Sequence NewSequence() { return Manager().NewSequence(); }
// The target is compared as an address, so pass the same pointer that SetTarget received; for the
// shorthands above that is the transform, not its GameObject.
int Kill(const void* target, bool complete) { return Manager().KillTweens(target, complete); }
bool IsTweening(const void* target) { return Manager().IsTweening(target); }

}  // namespace engine::Tweens
