// Draws the game view, the result view and the prompts offscreen with English texts and checks
// that each put its colours on the screen. With LOOLEVELS_SCREENSHOT_DIR set it writes
// game.png, game_win.png, result.png, rate.png, update.png and home.png there.
#include <cstdlib>

#include "GameViewFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ui/EventSystem.h"
#include "ui/views/prompts/HomeView.h"
#include "ui/views/prompts/RateView.h"
#include "ui/views/prompts/UpdateView.h"

namespace gameview_test {
namespace {

class ScreenshotTest : public GameViewTest {
 protected:
  // Counts the pixels whose red, green and blue are not all equal: (200, 40, 40) counts, (128,
  // 128, 128) does not. A black, white or grey frame therefore fails. The limit of 20000 is about
  // 2% of the 921600 pixels.
  void Shot(engine::RenderSystem* render, const char* file) {
    tw->Step(2);
    std::vector<uint8_t> pixels = render->renderer()->ReadPixels();
    ASSERT_EQ(pixels.size(), 720u * 1280u * 4u);
    int coloured = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      coloured += pixels[i] != pixels[i + 1] || pixels[i + 1] != pixels[i + 2];
    EXPECT_GT(coloured, 20000) << file;
    if (const char* dir = std::getenv("LOOLEVELS_SCREENSHOT_DIR"))
      render->WriteScreenshot(std::string(dir) + "/" + file);
  }
  // The ready check also covers a pop made just before in the same layer, as with the rate and
  // update views below.
  void PushAndWait(const char* path, UILayer layer) {
    ui->PushView(path, layer);
    ASSERT_TRUE(tw->StepUntil([&] { return ui->IsReady(); }, 100));
  }
};

TEST_F(ScreenshotTest, GameResultAndPrompts) {
  tw->world().AddSystem<engine::EventSystem>();
  auto* render = tw->world().AddSystem<engine::RenderSystem>(engine::RenderSettingsOptions{});
  // Checked before any level starts, so a machine that cannot draw skips the test instead of
  // failing it.
  if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
  RegisterScriptedLevel("Shine_1", {BaseGame::GAMEMODE::PROGRESS, 10, true});
  RegisterScriptedLevel("Shine_2", {BaseGame::GAMEMODE::SCORE, 10, true});
  rewardedReady = true;
  StartAndRun({"Shine_1", "Shine_2", "Shine_3", "Shine_4", "Shine_5"}, true);
  // The keys are the level's name in capitals, alone or behind HINT_ and END_. They are filled in
  // before the title click and the win that bring these texts up.
  Localization::contents["SHINE_1"] = "Scrub the bowl until it shines!";
  Localization::contents["HINT_SHINE_1"] = "Drag to aim the hose.";
  Localization::contents["END_SHINE_1"] = "Sparkling clean! The next guest is on the way.";
  gv()->OnTitleClicked();
  tw->Step(30);
  // Below the complete score of 10, so the level is still being played in the first picture.
  gv()->OnScore(6);
  tw->Tap({470, 520});
  tw->Step(8);
  Shot(render, "game.png");
  PushAndWait(HomeView::PATH, UILayer::OVERLAY);
  Shot(render, "home.png");
  // The home view has to be gone before the win, or it would cover the win icon in the next
  // picture.
  ui->PopView(UILayer::OVERLAY);
  ASSERT_TRUE(tw->StepUntil([&] { return ui->IsReady(); }, 100));

  ScriptedGame::Running()->SetWin();
  tw->Step(36);  // the win icon half way through its pop
  Shot(render, "game_win.png");
  ASSERT_TRUE(tw->StepUntil([&] { return Result() && ui->IsReady(); }, 600));
  // The next button appears later than the view itself, so it gets its own wait to be in the
  // picture.
  ASSERT_TRUE(tw->StepUntil([&] { return Result()->nextButton->gameObject->activeSelf(); }, 100));
  tw->Step(40);
  Shot(render, "result.png");

  PushAndWait(RateView::PATH, UILayer::OVERLAY);
  Shot(render, "rate.png");
  ui->PopView(UILayer::OVERLAY);
  PushAndWait(UpdateView::PATH, UILayer::OVERLAY);
  Shot(render, "update.png");
}

}  // namespace
}  // namespace gameview_test
