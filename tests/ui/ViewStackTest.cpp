/*
 * Checks how UIManager orders pushes, pops, removals and top queries on its layers, and which
 * views stay visible. Small templates build views that write each lifecycle call into one shared
 * list, so a test can compare the exact order of calls. Without an animation a request completes
 * inside the call; with one the world has to be stepped, and later requests wait their turn.
 * Several tests therefore look at the state both right after a call and some frames later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/testing/TestWorld.h"
#include "ui/stack/UIManager.h"
#include "ui/stack/ViewAnimation.h"

namespace {

// Shared by all views and tests in this file, so SetUp empties it. Entries begin with the object's
// name, which is the last part of the template path: "Plain.loaded" for "Test/Plain".
std::vector<std::string> events;

class TraceView : public UIView {
 public:
  void OnLoaded() override { events.push_back(gameObject->name + ".loaded"); }
  void OnActivated() override { events.push_back(gameObject->name + ".activated"); }
  void OnDeactivated() override { events.push_back(gameObject->name + ".deactivated"); }
  void OnUnloaded() override { events.push_back(gameObject->name + ".unloaded"); }
  // This override also calls the base method, and records the event after that returns.
  void OnEndPlayingAnimShow() override {
    UIView::OnEndPlayingAnimShow();
    events.push_back(gameObject->name + ".shown");
  }
};

void RegisterViews() {
  auto make = [](bool animated, bool fullscreen) {
    // The flags are captured by value because the builder runs at a later push, long after make
    // has returned.
    return [animated, fullscreen](engine::GameObject& root) {
      if (animated) root.AddComponent<engine::Animator>(ViewAnimation::Standard());
      root.AddComponent<TraceView>()->isFullscreen = fullscreen;
    };
  };
  engine::Templates::Register("Test/Plain", make(false, false));
  engine::Templates::Register("Test/Full", make(false, true));
  engine::Templates::Register("Test/Animated", make(true, false));
  // Builds an object with no UIView on it, for the push that cannot deliver a view.
  engine::Templates::Register("Test/NoView", [](engine::GameObject&) {});
}

class ViewStackTest : public testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    // One test provokes a log message on purpose; it is read from the capture sink instead of
    // stderr.
    engine::Log::SetStderrEnabled(false);
    RegisterViews();
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
  int FrameOf(const std::string& event) {
    for (int frame = 0; frame < 200; ++frame) {
      for (const auto& e : events)
        if (e == event) return frame;
      tw.Step();
    }
    return -1;
  }
  engine::TestWorld tw;
  UIManager* ui = nullptr;
  engine::CaptureLogSink log;
};

TEST_F(ViewStackTest, ViewWithoutAnimationIsPushedInsideTheCall) {
  UIView* first = nullptr;
  ui->PushView("Test/Plain", UILayer::FOREGROUND, [&](UIView* v) { first = v; });
  ASSERT_NE(first, nullptr);  // callback ran before PushView returned
  bool second = false;
  ui->PushView("Test/Plain", UILayer::FOREGROUND, [&](UIView*) { second = true; });
  EXPECT_TRUE(second);
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 2u);
  // Both views have the same name, so the order tells them apart: the new view is loaded and
  // activated first, and then the old one is deactivated.
  EXPECT_EQ(events, (std::vector<std::string>{"Plain.loaded", "Plain.activated", "Plain.loaded", "Plain.activated",
                                              "Plain.deactivated"}));
  EXPECT_TRUE(ui->IsReady());
}

TEST_F(ViewStackTest, SecondPushWaitsForTheFirstShowAnimationThenTheNextFrame) {
  // The callback stores the loop's current frame number, so frame has to be declared out here and
  // captured by reference.
  int secondStarted = -1, frame = 0;
  ui->PushView("Test/Animated", UILayer::FOREGROUND);
  EXPECT_TRUE(ui->IsInTransition());
  ui->PushView("Test/Plain", UILayer::FOREGROUND, [&](UIView*) { secondStarted = frame; });
  // The second push is still queued, and a waiting request also counts as not ready.
  EXPECT_FALSE(ui->IsReady());
  int shownFrame = -1;
  for (frame = 1; frame < 60 && secondStarted < 0; ++frame) {
    tw.Step();
    // Notes the first frame after which the transition is over; the queued push must start one
    // step later, not in this same one.
    if (shownFrame < 0 && !ui->IsInTransition()) shownFrame = frame;
  }
  // 0.25 * 60 is 15 frames; the lower bound of 10 leaves some room and still proves that the
  // animation was played.
  ASSERT_GT(shownFrame, 10);  // the 0.25 s show at 60 frames a second
  EXPECT_EQ(secondStarted, shownFrame + 1);
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 2u);
}

TEST_F(ViewStackTest, TopQueryDuringAPushAnswersWithThePushedView) {
  UIView* pushed = nullptr;
  // A marker that is neither null nor a real view, and is not dereferenced. It separates "not
  // answered yet" from an answer of null.
  UIView* top = reinterpret_cast<UIView*>(1);
  ui->PushView("Test/Animated", UILayer::OVERLAY, [&](UIView* v) { pushed = v; });
  ui->GetTopView(UILayer::OVERLAY, [&](UIView* v) { top = v; });
  ASSERT_TRUE(tw.StepUntil([&] { return top != reinterpret_cast<UIView*>(1); }, 100));
  EXPECT_NE(pushed, nullptr);
  EXPECT_EQ(top, pushed);
  UIView* none = reinterpret_cast<UIView*>(1);
  // Nothing is pending and the layer is empty, so the answer is null and comes inside the call.
  ui->GetTopView(UILayer::BACKGROUND, [&](UIView* v) { none = v; });
  EXPECT_EQ(none, nullptr);
}

TEST_F(ViewStackTest, FullscreenViewsHideDownToTheNextFullscreenAndShowAgainOnPop) {
  std::vector<UIView*> v;
  auto keep = [&](UIView* view) { v.push_back(view); };
  ui->PushView("Test/Plain", UILayer::FOREGROUND, keep);  // 0
  ui->PushView("Test/Full", UILayer::FOREGROUND, keep);   // 1
  ui->PushView("Test/Plain", UILayer::FOREGROUND, keep);  // 2: not fullscreen, 1 stays visible
  ASSERT_EQ(v.size(), 3u);
  EXPECT_FALSE(v[0]->IsActive());  // hidden by the fullscreen view over it
  EXPECT_TRUE(v[1]->IsActive());
  ui->PushView("Test/Full", UILayer::FOREGROUND, keep);  // 3: hides 2 and 1, stops at 1
  EXPECT_FALSE(v[2]->IsActive());
  EXPECT_FALSE(v[1]->IsActive());
  // Showing again runs downwards from the new top: 2 is not fullscreen, so 1 is shown as well, and
  // there it stops because 1 is fullscreen.
  ui->PopView(UILayer::FOREGROUND);
  EXPECT_TRUE(v[2]->IsActive());
  EXPECT_TRUE(v[1]->IsActive());
  EXPECT_FALSE(v[0]->IsActive());  // still below the first fullscreen view
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 3u);
}

TEST_F(ViewStackTest, PopWithAViewThatIsNotOnTopPopsTheTop) {
  std::vector<UIView*> v;
  auto keep = [&](UIView* view) { v.push_back(view); };
  ui->PushView("Test/Plain", UILayer::FOREGROUND, keep);
  ui->PushView("Test/Plain", UILayer::FOREGROUND, keep);
  // A Ref turns false once its object is destroyed, so it can be tested where a raw pointer would
  // dangle.
  engine::Ref<UIView> bottom = v[0], top = v[1];
  bool popped = false;
  // The argument names the bottom view, yet the top one goes; RemoveView is the call that takes a
  // particular view.
  ui->PopView(v[0], [&] { popped = true; });
  EXPECT_TRUE(popped);
  tw.Step();
  EXPECT_TRUE(bottom);
  EXPECT_FALSE(top);                                          // the top view was destroyed
  // The callback would set the flag to false, so its staying true shows that the callback was not
  // run.
  ui->PopView(UILayer::BACKGROUND, [&] { popped = false; });  // empty layer: ignored
  EXPECT_TRUE(popped);
}

TEST_F(ViewStackTest, RemoveTakesThatViewWhereverItIs) {
  std::vector<UIView*> v;
  auto keep = [&](UIView* view) { v.push_back(view); };
  ui->PushView("Test/Plain", UILayer::FOREGROUND, keep);  // 0
  ui->PushView("Test/Full", UILayer::FOREGROUND, keep);   // 1: hides 0
  ui->PushView("Test/Plain", UILayer::FOREGROUND, keep);  // 2
  ui->PushView("Test/Full", UILayer::FOREGROUND, keep);   // 3: hides 2 and 1
  ASSERT_EQ(v.size(), 4u);
  engine::Ref<UIView> second = v[1], top = v[3];
  // Drops the entries of the four pushes, so that the comparison below sees just what the removal
  // caused.
  events.clear();
  bool done = false;
  ui->RemoveView(v[1], [&] { done = true; });  // covered by 3: what lay below it stays hidden
  EXPECT_TRUE(done);
  tw.Step();
  EXPECT_FALSE(second);
  ASSERT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 3u);
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).back(), top);
  EXPECT_FALSE(v[0]->IsActive());
  EXPECT_FALSE(v[2]->IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"Full.unloaded"}));  // the top view is not woken
  ui->RemoveView(v[3]);  // the top fullscreen one: both below show again, as after a pop
  done = false;
  ui->RemoveView(v[3], [&] { done = true; });  // already off the stack: only the callback
  EXPECT_TRUE(done);
  tw.Step();
  // With 1 and 3 gone no fullscreen view is left above 0, so showing again reaches the bottom of
  // the stack.
  EXPECT_TRUE(v[2]->IsActive());
  EXPECT_TRUE(v[0]->IsActive());
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 2u);
}

TEST_F(ViewStackTest, AnimatedPopHidesThenUnloads) {
  ui->PushView("Test/Animated", UILayer::FOREGROUND);
  // Waits for the show animation to finish, so that the pop starts at once and is not queued.
  ASSERT_TRUE(tw.StepUntil([&] { return ui->IsReady(); }, 100));
  events.clear();
  bool done = false;
  ui->PopView(UILayer::FOREGROUND, [&] { done = true; });
  // Deactivation comes inside the call, before the hide animation; unloading and the callback wait
  // for the animation to end.
  EXPECT_EQ(events, std::vector<std::string>{"Animated.deactivated"});
  EXPECT_FALSE(done);
  ASSERT_TRUE(tw.StepUntil([&] { return done; }, 100));
  EXPECT_EQ(events.back(), "Animated.unloaded");
}

TEST_F(ViewStackTest, MissingTemplateIsLoggedAndTheStackStaysUsable) {
  bool called = false;
  // Starts as a non-null marker, so that the null check below proves the callback really passed
  // null.
  UIView* got = reinterpret_cast<UIView*>(1);
  ui->PushView("Test/DoesNotExist", UILayer::FOREGROUND, [&](UIView* v) {
    called = true;
    got = v;
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(log.Contains("Test/DoesNotExist"));
  // The template exists but yields no view. The manager must be ready again right after the call,
  // not stuck waiting for one.
  ui->PushView("Test/NoView", UILayer::FOREGROUND);
  EXPECT_TRUE(ui->IsReady());
  ui->PushView("Test/Plain", UILayer::FOREGROUND);
  // A size of one shows that neither failed push left an entry behind.
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 1u);
}

}  // namespace
