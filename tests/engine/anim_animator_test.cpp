/*
 * Runs an animator on a real object tree inside a stepped test world. The controller built here
 * scales a panel in, fades its badge and raises timed events, while a small behaviour on the root
 * sets the trigger and hears the end event through a handler. Because a frame is half the length
 * of the show clip, poses after a known number of steps can be compared exactly. Objects, world
 * and colour writer all belong to the fixture, so a test starts from a fresh tree in its default
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

constexpr double FRAME = 0.25;

// A view-like controller: "Show" scales the panel in over 0.5 s and reports its end.
std::shared_ptr<AnimatorController> ShowController() {
  auto clip = std::make_shared<AnimationClip>("ShowClip", 0.5f);
  clip->AddCurve("Panel", AnimatedProperty::LOCAL_SCALE, {{0.0f, Vector3(0, 0, 0)}, {0.5f, Vector3(1, 1, 1)}});
  // A single key holds for the whole clip. It switches the panel back on after HiddenClip has
  // switched it off.
  clip->AddCurve("Panel", AnimatedProperty::ACTIVE, {{0.0f, {1, 0, 0, 0}}});
  clip->AddCurve("Panel/Badge", AnimatedProperty::COLOR, {{0.0f, {1, 0, 0, 0}}, {0.5f, {1, 0, 0, 1}}});
  auto hidden = std::make_shared<AnimationClip>("HiddenClip", 0.0f);
  hidden->AddCurve("Panel", AnimatedProperty::ACTIVE, {{0.0f, {0, 0, 0, 0}}});

  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Show");
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Hidden", hidden, true);
  base.AddState("Show", clip)
      .AddEvent(1.0f, "OnEndPlayingAnimShow")
      .AddEvent(0.5f, "Sparkle")
      .AddExitTransition("Shown");
  base.AddState("Shown", 1.0f, true);
  // Declared on the layer, not on one state, so the trigger works from Hidden without a transition
  // of its own.
  base.AddAnyStateTransition("Show").When("Show");
  return c;
}

// Stands for a view: starts its show animation and waits for the animation's end event.
class FakeView : public Behaviour {
 public:
  Animator* animator = nullptr;
  bool inTransition = false;
  std::vector<std::string> lateStates;

  void Awake() override {
    animator = GetComponent<Animator>();
    animator->SetEventHandler("OnEndPlayingAnimShow", [this] { inTransition = false; });
  }
  void PlayShowAnimation() {
    animator->SetTrigger("Show");
    inTransition = true;
  }
  void LateUpdate() override { lateStates.push_back(animator->GetCurrentStateName()); }
};

struct AnimatorFixture : ::testing::Test {
  TestWorld tw{TestWorld::Config{FRAME}};
  GameObject* root = tw.world().CreateGameObject("View");
  GameObject* panel = tw.world().CreateGameObject("Panel", root->transform);
  GameObject* badge = tw.world().CreateGameObject("Badge", panel->transform);
  // Must be declared before the view: members initialise in this order, and FakeView::Awake, which
  // runs inside AddComponent, looks this component up.
  Animator* animator = root->AddComponent<Animator>(ShowController());
  FakeView* view = root->AddComponent<FakeView>();
  std::vector<Color> colours;

  AnimatorFixture() {
    Animator::SetColorWriter([this](GameObject& part, Color c) {
      if (&part == badge) colours.push_back(c);
    });
  }
  // The writer is static and captures this fixture, so it has to be removed before the fixture
  // dies or it would keep a dangling pointer.
  ~AnimatorFixture() override { Animator::SetColorWriter(nullptr); }
};

TEST_F(AnimatorFixture, TriggerPlaysTheClipOnThePartsAndTheEndEventReachesTheOwner) {
  tw.Step(1);
  EXPECT_FALSE(panel->activeSelf());  // the default state's clip hides it

  view->PlayShowAnimation();
  tw.Step(1);  // half of the 0.5 s show
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(view->inTransition);

  tw.Step(1);
  EXPECT_EQ(panel->transform->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(view->inTransition);
  // LateUpdate sees the state after the animator has moved. The third entry is still "Show"
  // because reaching the end and leaving the state take separate steps.
  EXPECT_EQ(view->lateStates, (std::vector<std::string>{"Hidden", "Show", "Show"}));
  tw.Step(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Shown");
  ASSERT_FALSE(colours.empty());
  EXPECT_EQ(colours.back(), Color(1, 0, 0, 1));
}

TEST_F(AnimatorFixture, DisablingFreezesAndEnablingStartsOverUnlessTheStateIsKept) {
  tw.Step(1);
  // One step then gives 0.25 / 0.5 = 0.5, the value the two disabled steps must leave alone.
  animator->Play("Show", 0, 0.0f);
  tw.Step(1);
  animator->SetEnabled(false);
  tw.Step(2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->GetCurrentStateName(), "Hidden");

  animator->keepStateOnDisable = true;
  animator->Play("Show", 0, 0.5f);
  // Deactivating the object counts as a disable too, so keepStateOnDisable must also cover this
  // route.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(animator->GetCurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);
}

TEST_F(AnimatorFixture, PlayAtATimeWithSpeedZeroHoldsThatPose) {
  animator->SetSpeed(0.0f);
  animator->Play("Show", 0, 0.5f);
  EXPECT_EQ(panel->transform->localScale(), Vector3(0.5f, 0.5f, 0.5f));  // written at once
  tw.Step(3);
  EXPECT_EQ(panel->transform->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(AnimatorFixture, UnansweredEventsAreLoggedOnceAndDestroyedAnimatorsDropOut) {
  CaptureLogSink log;
  // "Sparkle" has no handler. Both plays pass its time at 0.5, yet only one log line may result.
  animator->Play("Show", 0, 0.0f);
  tw.Step(4);
  animator->Play("Show", 0, 0.0f);
  tw.Step(4);
  int lines = 0;
  for (const auto& line : log.Lines()) lines += line.text.find("\"Sparkle\"") != std::string::npos;
  EXPECT_EQ(lines, 1);

  const ObjectId id = animator->Id();
  Object::Destroy(root);
  tw.Step(3);  // no step may reach the destroyed animator
  EXPECT_EQ(Object::Resolve(id), nullptr);
}

}  // namespace
}  // namespace engine
