/*
 * Drives single tweens through a TweenManager by hand and checks the value after chosen frames. A
 * tween reads its start through a getter, writes through a setter and moves only when Update is
 * called, apart from calls such as Complete and From that write at once. The fixture's value and
 * completed are shared by the tweens of a test, so a test that starts over resets them or ends the
 * earlier tween first. Handles can outlive their tween and then turn inactive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/tween/TweenManager.h"

namespace engine {
namespace {

// Quarter-second frames keep every time in these tests exact in binary floating point.
constexpr float FRAME = 0.25f;

struct TweenFixture : ::testing::Test {
  TweenManager tweens;
  float value = 0.0f;
  int completed = 0;

  Tween FloatTo(float end, float duration) {
    return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  void Frames(int n, float dt = FRAME) {
    // Update takes scaled time first and unscaled time second; passing the same step for both
    // means a time scale of 1.
    for (int i = 0; i < n; ++i) tweens.Update(dt, dt);
  }
};

TEST_F(TweenFixture, PlaysOverItsDurationWithTheEaseAndCompletesOnce) {
  Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::LINEAR).OnComplete([this] { ++completed; });
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    seen.push_back(value);
  }
  // Exact comparison works because a quarter of the duration passes per frame and all four results
  // are exact in binary.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);

  value = 0.0f;
  FloatTo(1.0f, 1.0f);  // no ease set: the default OutQuad
  Frames(2);
  // OutQuad halfway is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenFixture, DelayHoldsTheValueAndTheStartIsReadWhenTheDelayEnds) {
  FloatTo(10.0f, 1.0f).SetEase(Ease::LINEAR).SetDelay(0.5f);
  Frames(1);
  value = 6.0f;  // moved by someone else during the delay
  Frames(1);
  // The second frame uses up exactly the rest of the delay, so no time is left to move the value
  // yet.
  EXPECT_FLOAT_EQ(value, 6.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 7.0f);  // 6 -> 10, a quarter of the way
  Frames(3);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenFixture, KillStopsWritingAndCompleteJumpsToTheEnd) {
  Tween killed = FloatTo(10.0f, 1.0f).SetEase(Ease::LINEAR).OnComplete([this] { ++completed; });
  Frames(1);
  killed.Kill();
  Frames(4);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(killed.IsActive());
  killed.Kill(true);  // a stale handle does nothing

  Tween finished = FloatTo(-4.0f, 1.0f).SetDelay(3.0f).OnComplete([this] { ++completed; });
  // Takes effect without an update and does not wait for the three-second delay; the callback runs
  // inside this call.
  finished.Complete();
  EXPECT_FLOAT_EQ(value, -4.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenFixture, KillTweensCancelsOnlyTheGivenTarget) {
  // Only the addresses of a and b matter: they serve as targets to group tweens and are not what
  // the tweens write to.
  int a = 0, b = 0;
  float other = 0.0f;
  FloatTo(1.0f, 1.0f).SetTarget(&a);
  tweens.DelayedCall(0.5f, [this] { ++completed; }).SetTarget(&a);
  tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&b);
  EXPECT_TRUE(tweens.IsTweening(&a));
  // The delayed call is counted along with the tween, since both carry the same target.
  EXPECT_EQ(tweens.KillTweens(&a), 2);
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_TRUE(tweens.IsTweening(&b));
  Frames(4);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_EQ(tweens.KillTweens(nullptr), 0);
}

TEST_F(TweenFixture, UnscaledTweensRunWhileGameTimeIsStopped) {
  FloatTo(1.0f, 1.0f).SetEase(Ease::LINEAR);
  float real = 0.0f;
  tweens.To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::LINEAR).SetUpdate(true);
  for (int i = 0; i < 2; ++i) tweens.Update(0.0f, FRAME);  // time scale 0
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndEndless) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expected;  // value after each frame; 2 frames per loop
  };
  // The last entry of each row is one frame past the end, to show that the value stays put. On a
  // frame that closes a loop the value is the end of that loop, not the start of the next. A yoyo
  // with an even number of loops finishes back at the start value, here 0.
  const Case cases[] = {
      {3, LoopType::RESTART, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f}},
      {2, LoopType::YOYO, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
      {3, LoopType::YOYO, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    // The next tween reads its start from value, so what the last case left there would shift the
    // whole row.
    value = 0.0f;
    completed = 0;
    FloatTo(1.0f, 0.5f).SetEase(Ease::LINEAR).SetLoops(c.loops, c.type).OnComplete([this] { ++completed; });
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Frames(1);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, c.expected) << c.loops;
    EXPECT_EQ(completed, 1) << c.loops;
  }

  value = 0.0f;
  Tween endless = FloatTo(1.0f, 0.5f).SetEase(Ease::LINEAR).SetLoops(-1, LoopType::YOYO);
  // At two frames per loop, 401 frames are 200 whole loops and one frame of the next, which puts
  // the value halfway.
  Frames(401);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_FLOAT_EQ(value, 0.5f);
  endless.Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, ADeadLinkKillsTheTweenBeforeItWritesAgain) {
  bool alive = true;
  FloatTo(10.0f, 1.0f).SetEase(Ease::LINEAR).SetLink([&] { return alive; }).OnComplete([this] { ++completed; });
  tweens.DelayedCall(0.5f, [this] { ++completed; }).SetLink([&] { return alive; });
  Frames(1);
  alive = false;
  Frames(4);
  // The value stays at the 2.5 of the first frame: the link is asked before a write, not after it.
  // The delayed call was due in frame 2 and is dropped in the same way.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, CallbacksMayCreateAndKillTweens) {
  float chained = 0.0f;
  Tween victim = FloatTo(100.0f, 2.0f);
  tweens.DelayedCall(0.25f, [&] {
    victim.Kill();
    // Created inside an update: first stepped by the next one.
    tweens.To([&] { return chained; }, [&](float v) { chained = v; }, 1.0f, 0.5f).SetEase(Ease::LINEAR);
  });
  Frames(1);
  // Read back instead of written as a number, so the test does not depend on whether the victim
  // was stepped before the callback killed it.
  const float frozen = value;
  EXPECT_FLOAT_EQ(chained, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(chained, 0.5f);
  EXPECT_FLOAT_EQ(value, frozen);
  Frames(1);
  EXPECT_FLOAT_EQ(chained, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, VectorRotationAndColourTweensInterpolateTheirOwnWay) {
  Vector3 position(1, 2, 3);
  Quaternion rotation = Quaternion::identity();
  Color colour = Color::white();
  tweens.To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(3, 2, -1), 1.0f).SetEase(Ease::LINEAR);
  tweens.To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0, 90, 0), 1.0f)
      .SetEase(Ease::LINEAR);
  tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color::clear(), 1.0f).SetEase(Ease::LINEAR);
  Frames(2);
  // Halfway from (1, 2, 3) to (3, 2, -1); the middle component has equal ends and must not move.
  EXPECT_EQ(position, Vector3(2, 2, 1));
  // Compared by the angle between the rotations, which leaves room for rounding in the quaternion
  // components.
  EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
  EXPECT_EQ(colour, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(TweenFixture, FromJumpsAtOnceAndRelativeAddsToTheStart) {
  value = 3.0f;
  FloatTo(0.0f, 1.0f).SetEase(Ease::LINEAR).From();
  // No frame has run yet. From swaps the roles: the given 0 becomes the start and is written now,
  // while the 3 found in value becomes the end.
  EXPECT_FLOAT_EQ(value, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 3.0f);

  FloatTo(-2.0f, 0.5f).SetRelative();
  Frames(2);
  // The end is the start plus the given amount: 3 + (-2) = 1.
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, PausedTweensHoldAndZeroDurationTweensFinishOnTheirFirstStep) {
  Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::LINEAR);
  Frames(1);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // Four frames have run, but the two paused ones do not count towards the elapsed time.
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  // Ends this tween so that it does not write to value alongside the next one.
  t.Kill();

  FloatTo(9.0f, 0.0f).OnComplete([this] { ++completed; });
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 9.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, SixtyHertzFramesEndTweensAndSequencesOnTheExpectedFrame) {
  // 1/60 has no exact float value, so summed frames can fall just short of a duration. The end
  // must still come on the nominal frame and not one later.
  const float frame = 1.0f / 60.0f;
  struct Case {
    float duration;
    int frames;
  };
  for (const Case& c : {Case{0.25f, 15}, Case{0.5f, 30}, Case{1.0f / 3.0f, 20}, Case{0.1f, 6}, Case{3.0f, 180}}) {
    int frames = 0, sequenceDoneAt = 0;
    Tween t = FloatTo(1.0f, c.duration).SetDelay(c.duration);
    Sequence s = tweens.NewSequence();
    // The delay of a tween inside a sequence takes up time on its timeline, so the total is three
    // durations: for 0.25 seconds that is 45 frames.
    s.Append(FloatTo(2.0f, c.duration)).Append(FloatTo(3.0f, c.duration).SetDelay(c.duration));
    s.OnComplete([&] { sequenceDoneAt = frames; });
    // The limit keeps a tween that never ends from hanging the test; the longest case needs 540
    // frames.
    while (t.IsActive() && frames < 1000) {
      ++frames;
      Frames(1, frame);
    }
    EXPECT_EQ(frames, 2 * c.frames) << c.duration;
    while (s.IsActive() && frames < 1000) {
      ++frames;
      Frames(1, frame);
    }
    EXPECT_EQ(sequenceDoneAt, 3 * c.frames) << c.duration;
  }
}

TEST(TweenHandle, AnEmptyHandleIsInactiveAndIgnoresEveryCall) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(static_cast<bool>(none));
  // The setters must hand back a usable handle even when empty, or the chain would break after its
  // first call.
  none.SetDelay(1).SetEase(Ease::OUT_BACK).SetLoops(2).OnComplete([] {});
  none.Kill(true);
  EXPECT_EQ(none.Duration(), 0.0f);
}

}  // namespace
}  // namespace engine
