/*
 * Samples hand-made curves before, between and after their keys, then checks how a state machine
 * turns running time into clip time.
 */
#include <gtest/gtest.h>

#include "platform/engine/anim/AnimatorStateMachine.h"

namespace engine {
namespace {

TEST(AnimationClip, CurvesInterpolateLinearlyAndVisibilitySteps) {
  AnimationClip clip("Pop", 0.0f);
  // The keys are given in reverse order and still have to interpolate from 0 to 2: at 0.29 s the
  // scale is 2 * 0.29 / 0.5 = 1.16.
  clip.AddCurve("Lid", AnimatedProperty::LOCAL_SCALE, {{0.5f, Vector3(2, 2, 2)}, {0.0f, Vector3(0, 0, 0)}});
  clip.AddCurve("Lid", AnimatedProperty::ACTIVE, {{0.0f, {0, 0, 0, 0}}, {0.3f, {1, 0, 0, 0}}});
  clip.AddCurve("Empty", AnimatedProperty::COLOR, {});
  ASSERT_EQ(clip.curves().size(), 2u);  // the curve with no key is dropped
  EXPECT_FLOAT_EQ(clip.length, 0.5f);   // extended to the last key

  const AnimationCurve& scale = clip.curves()[0];
  const AnimationCurve& active = clip.curves()[1];
  struct Case {
    float time, scale, active;
  };
  // Times outside the keys take the nearest end value. The rows at 0.29 and 0.3 show that ACTIVE
  // jumps at its key and never blends.
  const Case cases[] = {{-1.0f, 0.0f, 0.0f}, {0.125f, 0.5f, 0.0f}, {0.29f, 1.16f, 0.0f},
                        {0.3f, 1.2f, 1.0f},  {0.5f, 2.0f, 1.0f},   {9.0f, 2.0f, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(scale.Sample(c.time).y, c.scale, 1e-5f) << c.time;
    EXPECT_EQ(active.Sample(c.time).x, c.active) << c.time;
  }
}

TEST(AnimationClip, ClipTimeWrapsOnLoopingStatesAndHoldsOtherwise) {
  auto clip = std::make_shared<AnimationClip>("Wave", 2.0f);
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Once", clip);
  base.AddState("Loop", clip, true);
  AnimatorStateMachine m(c);
  EXPECT_FLOAT_EQ(m.GetCurrentState()->length, 2.0f);
  // Three seconds of a two-second clip is 1.5 in normalised time. "Once" holds the clip at 2.0,
  // while "Loop" wraps to 3 - 2 = 1.0.
  m.Update(3.0f);
  EXPECT_FLOAT_EQ(m.GetCurrentNormalizedTime(), 1.5f);
  EXPECT_FLOAT_EQ(m.GetCurrentClipTime(), 2.0f);
  m.Play("Loop", 0, 0.0f);
  m.Update(3.0f);
  EXPECT_FLOAT_EQ(m.GetCurrentClipTime(), 1.0f);
}

}  // namespace
}  // namespace engine
