/*
 * Checks the easing curves as plain functions from time to progress, and the names they are parsed
 * from. A table pins the shaped curves at three times, while loops up to Ease::COUNT test the
 * ends, the clamping and the names, so a new enum value before COUNT is picked up there but needs
 * its own row in the table. LINEAR has no row and is checked apart.
 */
#include <gtest/gtest.h>

#include "platform/engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  // The in-out curves are symmetric about 0.5, so 0.75 would only mirror 0.25; 0.8 tests the
  // second half independently. For OUT_QUAD at 0.25 the value is 1 - 0.75 * 0.75 = 0.4375.
  float expected[3];  // at t = 0.25, 0.5, 0.8
};

// Values from Robert Penner's published (t, b, c, d) equations with b = 0, c = 1, d = 1.
const EaseCase PENNER[] = {
    {Ease::IN_SINE, {0.076120f, 0.292893f, 0.690983f}},        {Ease::OUT_SINE, {0.382683f, 0.707107f, 0.951057f}},
    {Ease::IN_OUT_SINE, {0.146447f, 0.500000f, 0.904508f}},    {Ease::IN_QUAD, {0.062500f, 0.250000f, 0.640000f}},
    {Ease::OUT_QUAD, {0.437500f, 0.750000f, 0.960000f}},       {Ease::IN_OUT_QUAD, {0.125000f, 0.500000f, 0.920000f}},
    {Ease::IN_CUBIC, {0.015625f, 0.125000f, 0.512000f}},       {Ease::OUT_CUBIC, {0.578125f, 0.875000f, 0.992000f}},
    {Ease::IN_OUT_CUBIC, {0.062500f, 0.500000f, 0.968000f}},   {Ease::IN_QUART, {0.003906f, 0.062500f, 0.409600f}},
    {Ease::OUT_QUART, {0.683594f, 0.937500f, 0.998400f}},      {Ease::IN_OUT_QUART, {0.031250f, 0.500000f, 0.987200f}},
    {Ease::IN_QUINT, {0.000977f, 0.031250f, 0.327680f}},       {Ease::OUT_QUINT, {0.762695f, 0.968750f, 0.999680f}},
    {Ease::IN_OUT_QUINT, {0.015625f, 0.500000f, 0.994880f}},   {Ease::IN_EXPO, {0.005524f, 0.031250f, 0.250000f}},
    {Ease::OUT_EXPO, {0.823223f, 0.968750f, 0.996094f}},       {Ease::IN_OUT_EXPO, {0.015625f, 0.500000f, 0.992188f}},
    {Ease::IN_CIRC, {0.031754f, 0.133975f, 0.400000f}},        {Ease::OUT_CIRC, {0.661438f, 0.866025f, 0.979796f}},
    {Ease::IN_OUT_CIRC, {0.066987f, 0.500000f, 0.958258f}},    {Ease::IN_BACK, {-0.064137f, -0.087698f, 0.294198f}},
    {Ease::OUT_BACK, {0.817410f, 1.087697f, 1.046451f}},       {Ease::IN_OUT_BACK, {-0.099682f, 0.500000f, 1.092556f}},
    {Ease::IN_ELASTIC, {-0.005524f, -0.015625f, -0.125000f}},  {Ease::OUT_ELASTIC, {0.911612f, 1.015625f, 1.001953f}},
    {Ease::IN_OUT_ELASTIC, {0.011969f, 0.500000f, 1.003906f}}, {Ease::IN_BOUNCE, {0.027344f, 0.234375f, 0.697500f}},
    {Ease::OUT_BOUNCE, {0.472656f, 0.765625f, 0.940000f}},     {Ease::IN_OUT_BOUNCE, {0.117188f, 0.500000f, 0.886250f}},
};

TEST(TweenEase, MatchesPennerEquations) {
  const float ts[3] = {0.25f, 0.5f, 0.8f};
  for (const EaseCase& c : PENNER) {
    for (int i = 0; i < 3; ++i) {
      // The tolerance has to cover the table's rounding to six decimals as well as float error.
      EXPECT_NEAR(EvaluateEase(c.ease, ts[i]), c.expected[i], 2e-5f) << EaseName(c.ease) << " at " << ts[i];
    }
  }
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneAndClampsItsInput) {
  for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
    const Ease ease = static_cast<Ease>(i);
    // The bare exponential formula gives 2^-10, about 0.00098, at t = 0, far outside this
    // tolerance, so such a curve has to pin its ends.
    EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
    // Exact equality is right here: clamped input must be evaluated as the end itself.
    EXPECT_EQ(EvaluateEase(ease, -3.0f), EvaluateEase(ease, 0.0f)) << EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 7.0f), EvaluateEase(ease, 1.0f)) << EaseName(ease);
  }
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::LINEAR, 0.3f), 0.3f);
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesAreRejected) {
  for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
    Ease parsed = Ease::LINEAR;
    ASSERT_TRUE(ParseEase(EaseName(static_cast<Ease>(i)), parsed));
    EXPECT_EQ(parsed, static_cast<Ease>(i));
  }
  Ease e = Ease::IN_SINE;
  EXPECT_TRUE(ParseEase("outback", e));
  EXPECT_EQ(e, Ease::OUT_BACK);
  // A known name followed by more letters must not match, and a failed parse leaves the output as
  // it was.
  EXPECT_FALSE(ParseEase("OutBackish", e));
  EXPECT_EQ(e, Ease::OUT_BACK);
}

}  // namespace
}  // namespace engine
