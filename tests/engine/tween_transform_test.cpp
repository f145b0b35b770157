/*
 * Runs tweens on real transforms inside a TestWorld, to check where the tween pass falls in a
 * frame and how tweens follow the life of their object. In a frame, Update comes first, then the
 * tween pass, then LateUpdate, and the tests read values that differ if this order changes.
 * Quarter-second steps make a one-second tween end on its fourth step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/TransformTweens.h"

namespace engine {
namespace {

constexpr double FRAME = 0.25;

// Starts a tween from Update and reads the value in a sequence and in LateUpdate.
class Mover : public Behaviour {
 public:
  std::vector<std::string> seen;
  bool started = false;

  void Update() override {
    // Update runs again in later frames; without this flag each one would start another tween and
    // another coroutine.
    if (started) return;
    started = true;
    Tweens::LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::LINEAR);
    StartCoroutine(Watch());
  }
  void LateUpdate() override { seen.push_back("late " + std::to_string(transform->localPosition().x)); }

 private:
  Coroutine Watch() {
    for (;;) {
      // Waiting comes before the first reading, so the coroutine adds nothing in the frame that
      // started it.
      co_await NextFrame();
      seen.push_back("sequence " + std::to_string(transform->localPosition().x));
    }
  }
};

struct TransformTweenFixture : ::testing::Test {
  TestWorld tw{TestWorld::Config{FRAME}};
  // Must stay below tw: members are initialised in order of declaration, and this one needs the
  // world.
  GameObject* go = tw.world().CreateGameObject("box");
};

TEST_F(TransformTweenFixture, TweensRunAfterTheSequencesAndBeforeTheLateUpdates) {
  Mover* mover = go->AddComponent<Mover>();
  tw.Step(2);
  // Frame 1: started in Update, first stepped in the same frame's tween pass.
  EXPECT_EQ(mover->seen, (std::vector<std::string>{"late 0.250000", "sequence 0.250000", "late 0.500000"}));
}

TEST_F(TransformTweenFixture, EachTransformPropertyReachesItsEnd) {
  GameObject* parent = tw.world().CreateGameObject("parent");
  parent->transform->SetPosition(Vector3(10, 0, 0));
  // With false the child keeps its local position, so it starts at (10, 0, 0) in the world.
  go->transform->SetParent(parent->transform, false);
  int completed = 0;
  Tweens::Move(go->transform, Vector3(12, 2, 0), 1.0f).OnComplete([&] { ++completed; });
  Tweens::Scale(go->transform, 3.0f, 1.0f).SetEase(Ease::LINEAR);
  Tweens::LocalRotate(go->transform, Vector3(0, 90, 0), 1.0f).SetEase(Ease::LINEAR);
  tw.Step(2);
  EXPECT_EQ(go->transform->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(go->transform->localEulerAngles().y, 45.0f, 0.01f);
  tw.Step(2);
  // Move works in world space: with the parent at x = 10, a world x of 12 is a local x of 2.
  EXPECT_EQ(go->transform->position(), Vector3(12, 2, 0));
  EXPECT_EQ(go->transform->localPosition(), Vector3(2, 2, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsTweening(go->transform));
}

TEST_F(TransformTweenFixture, BeyondThreeSixtyTurnsAllTheWayRound) {
  Tweens::LocalRotate(go->transform, Vector3(0, 0, 360), 1.0f, RotateMode::FAST_BEYOND_360).SetEase(Ease::LINEAR);
  tw.Step(2);
  // As an orientation, 360 degrees equals the start, so a shortest-way rotation would not move at
  // all. Here the angle itself runs from 0 to 360.
  EXPECT_NEAR(go->transform->localEulerAngles().z, 180.0f, 0.01f);
  tw.Step(1);
  EXPECT_NEAR(go->transform->localEulerAngles().z, 270.0f, 0.01f);
}

TEST_F(TransformTweenFixture, DestroyingTheObjectStopsItsTweensWithoutAnotherWrite) {
  int completed = 0;
  Tween t = Tweens::LocalMoveY(go->transform, 5.0f, 1.0f).OnComplete([&] { ++completed; });
  Tween call = Tweens::DelayedCall(0.75f, [&] { ++completed; }).SetLink(go);
  Mover* owner = go->AddComponent<Mover>();  // a tween that only names its component as target
  float field = 0.0f;
  // Its setter touches the component, so a write after destruction would be a use after free.
  Tween targeted = Tweens::Value([&] { return field; },
                                 [&](float v) {
                                   field = v;
                                   owner->started = true;
                                 },
                                 1.0f, 1.0f)
                       .SetTarget(owner);
  tw.Step(1);
  Object::Destroy(go);  // gone at the end of the next frame
  // Five frames in all, past the planned end of the tweens and of the call at 0.75 seconds, so
  // anything still alive would have completed.
  tw.Step(4);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_FALSE(targeted.IsActive());
  EXPECT_EQ(completed, 0);
  // This also covers the move that Mover starts in its own Update, for which the test holds no
  // handle.
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

TEST_F(TransformTweenFixture, KillByTransformAndUnscaledTimeWhilePaused) {
  float real = 0.0f;
  Tweens::LocalMoveZ(go->transform, 4.0f, 1.0f).SetEase(Ease::LINEAR);
  Tweens::Value([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::LINEAR).SetUpdate(true);
  Time::SetTimeScale(0.0f);
  tw.Step(2);
  EXPECT_FLOAT_EQ(go->transform->localPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(1.0f);
  tw.Step(1);
  EXPECT_FLOAT_EQ(go->transform->localPosition().z, 1.0f);
  // LocalMoveZ made the transform its target without being told to. The other tween was given no
  // target and is not counted.
  EXPECT_EQ(Tweens::Kill(go->transform), 1);
  tw.Step(2);
  EXPECT_FLOAT_EQ(go->transform->localPosition().z, 1.0f);
  // A null transform gives an empty handle back instead of a tween.
  EXPECT_EQ(Tweens::LocalMove(nullptr, Vector3(), 1.0f).IsActive(), false);
}

}  // namespace
}  // namespace engine
