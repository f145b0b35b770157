/*
 * Builds the show and hide animations that views share: showing scales up with a slight overshoot
 * while fading in, hiding fades out. UIView fires the triggers and handles the events named here.
 */
#include "ui/stack/ViewAnimation.h"

#include <cmath>

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/math/Vector3.h"

namespace ViewAnimation {

namespace {

// Ease-out-back sampled into linear keys (the clip interpolates between them).
std::vector<engine::AnimationKey> ScaleInKeys() {
  std::vector<engine::AnimationKey> keys;
  const float s = 1.70158f;
  for (int i = 0; i <= 10; ++i) {
    float t = static_cast<float>(i) / 10.0f;
    float u = t - 1.0f;
    // Runs from 0.6 at t = 0 to 1.0 at t = 1 and overshoots on the way: the key at t = 0.6 is
    // about 1.04.
    float v = 0.6f + 0.4f * (u * u * ((s + 1.0f) * u + s) + 1.0f);
    keys.push_back({t * SHOW_SECONDS, engine::Vector4(engine::Vector3(v, v, 1.0f), 0.0f)});
  }
  return keys;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> Standard() {
  // Built on the first call and then shared, hence const.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto show = std::make_shared<engine::AnimationClip>("ViewShow", SHOW_SECONDS);
    show->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE, ScaleInKeys());
    show->AddCurve("", engine::AnimatedProperty::COLOR,
                   {{0.0f, engine::Vector4(1, 1, 1, 0.3f)}, {SHOW_SECONDS * 0.6f, engine::Vector4(1, 1, 1, 1)}});
    auto hide = std::make_shared<engine::AnimationClip>("ViewHide", HIDE_SECONDS);
    hide->AddCurve("", engine::AnimatedProperty::COLOR,
                   {{0.0f, engine::Vector4(1, 1, 1, 1)}, {HIDE_SECONDS, engine::Vector4(1, 1, 1, 0)}});

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("Show");
    c->AddTrigger("Hide");
    engine::AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    base.AddState("Show", show)
        .AddEvent(0.0f, "OnStartPlayingAnimShow")
        .AddEvent(1.0f, "OnEndPlayingAnimShow")
        .AddExitTransition("Idle");
    // Has no exit transition, unlike Show, so the view does not return to Idle after fading out;
    // PopSequence destroys it.
    base.AddState("Hide", hide).AddEvent(0.0f, "OnStartPlayingAnimHide").AddEvent(1.0f, "OnEndPlayingAnimHide");
    // Any-state transitions let Hide take over even while Show is still playing.
    base.AddAnyStateTransition("Show").When("Show");
    base.AddAnyStateTransition("Hide").When("Hide");
    return c;
  }();
  return controller;
}

}  // namespace ViewAnimation
