// The simulated network's screen, offscreen: banner strip, the "AD" card whose close button the
// player taps, and the mediation debugger. With LOOLEVELS_SCREENSHOT_DIR set it writes
// ad_card.png and mediation_debugger.png there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/AdCardPresenter.h"
#include "ads/MaxMediation.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/RectTransform.h"

namespace {

using Brivolt::SDK::SimulatedAdNetwork;

// Searches depth first, the root included, and returns the first match in child order, or null
// when the root is null or nothing matches.
engine::GameObject* FindChild(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (int i = 0; i < root->transform->childCount(); ++i)
    if (engine::GameObject* found = FindChild(root->transform->GetChild(i)->gameObject, name)) return found;
  return nullptr;
}

engine::Vector2 CentreOf(engine::GameObject* go) {
  engine::Vector3 c[4];
  go->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
  // Corners 0 and 2 are used as a diagonal, whose midpoint is the centre: (10, 20) and (110, 60)
  // give (60, 40).
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Builds a fresh world per test with the event and render systems, the presenter and the
// mediation. The simulated network and the run mode are shared beyond one test, so SetUp resets
// the first and TearDown sets the second back to HEADLESS.
class AdCardPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetRunMode(engine::RunMode::OFFSCREEN);
    tw = std::make_unique<engine::TestWorld>();
    tw->world().AddSystem<engine::EventSystem>();
    render = tw->world().AddSystem<engine::RenderSystem>(engine::RenderSettingsOptions{});
    SimulatedAdNetwork::Instance().Reset();
    presenter = Brivolt::AdCardPresenter::Create();
    mediation = tw->world().CreateGameObject("MaxMediation")->AddComponent<Brivolt::MaxMediation>();
    mediation->bannerAdUnit = "0123456789abcdef";
    mediation->rewardedVideoAdUnit = "00112233445566ff";
  }
  void TearDown() override {
    // The network outlives the world, so it must drop the presenter before tw.reset() destroys it.
    SimulatedAdNetwork::Instance().SetPresenter(nullptr);
    tw.reset();
    engine::Application::SetRunMode(engine::RunMode::HEADLESS);
  }

  std::unique_ptr<engine::TestWorld> tw;
  // Plain pointers to objects the world owns; they dangle once tw is reset.
  engine::RenderSystem* render = nullptr;
  Brivolt::AdCardPresenter* presenter = nullptr;
  Brivolt::MaxMediation* mediation = nullptr;
};

TEST_F(AdCardPresenterTest, BannerCardAndCloseButton) {
  if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
  mediation->Initialize("k");
  tw->StepSeconds(2.0);
  ASSERT_TRUE(presenter->IsBannerShown());
  const std::vector<uint8_t> pixels = render->renderer()->ReadPixels();
  // Row 20, column 30 of a 720 pixel wide image with 4 bytes per pixel: (20 * 720 + 30) * 4 =
  // 57720.
  const uint8_t* p = &pixels[(static_cast<size_t>(20) * 720 + 30) * 4];  // inside the strip, left of its label
  EXPECT_NEAR(p[0], 118, 2);
  EXPECT_NEAR(p[1], 219, 2);
  EXPECT_NEAR(p[2], 225, 2);

  int outcomes = 0;
  // Starts as true so that the final check can only pass if the callback delivered false.
  bool earned = true;
  mediation->ShowRewardedVideo([&](bool ok) {
    ++outcomes;
    earned = ok;
  });
  SimulatedAdNetwork::Instance().Knobs().autoCloseSeconds = -1;  // the player decides
  tw->Step(2);
  ASSERT_TRUE(presenter->IsCardShown());
  EXPECT_EQ(presenter->CountdownText(), "Reward in 5");
  tw->StepSeconds(2.0);
  EXPECT_EQ(presenter->CountdownText(), "Reward in 3");
  if (const char* dir = std::getenv("LOOLEVELS_SCREENSHOT_DIR"))
    render->WriteScreenshot(std::string(dir) + "/ad_card.png");

  engine::GameObject* close = FindChild(presenter->gameObject, "Close");
  ASSERT_NE(close, nullptr);
  tw->Tap(CentreOf(close));
  // With the 2 seconds before the tap this makes about 4 of the countdown's 5, so it is the tap
  // that closes the card and not the end of the countdown.
  tw->StepSeconds(2.0);
  EXPECT_FALSE(presenter->IsCardShown());
  EXPECT_EQ(outcomes, 1);
  EXPECT_FALSE(earned);  // closed before the countdown ended
}

TEST_F(AdCardPresenterTest, DebuggerListsTheUnits) {
  if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
  mediation->Initialize("k");
  tw->StepSeconds(2.0);
  mediation->ShowMediation();
  tw->Step();
  ASSERT_TRUE(presenter->IsDebuggerShown());
  int rows = 0;
  engine::GameObject* root = FindChild(presenter->gameObject, "MediationDebugger");
  // Counts direct children only, adding 1 for each one named "Unit".
  for (int i = 0; i < root->transform->childCount(); ++i)
    rows += root->transform->GetChild(i)->gameObject->name == "Unit";
  EXPECT_EQ(rows, 3);
  if (const char* dir = std::getenv("LOOLEVELS_SCREENSHOT_DIR"))
    render->WriteScreenshot(std::string(dir) + "/mediation_debugger.png");
  // Searched from the debugger's root, so that a "Close" button elsewhere under the presenter is
  // not found first.
  tw->Tap(CentreOf(FindChild(root, "Close")));
  tw->Step(3);
  EXPECT_FALSE(presenter->IsDebuggerShown());
}

}  // namespace
