// The toilet-cleaning controller: states, aiming, the glow pulse, scoring, the victory sequence,
// the duck, and each level won by its bot.
#include "GamesFixture.h"
#include "games/CleanToiletGame/Game.h"
#include "games/CleanToiletGame/Hose.h"
#include "games/CleanToiletGame/MousePainter.h"
#include "games/CleanToiletGame/MovingDuck.h"
#include "games/common/BotRunner.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "presentation/sound/SoundSystem.h"

namespace {

using CleanToiletGame::Game;
using engine::Vector2;
using State = CleanToiletGame::Game::State;

class CleanToiletTest : public games_test::GamesTest {
 protected:
  // A failed load returns null without beginning the game, and each test asserts on that.
  Game* Begin(const std::string& level = "CleanToilet_1") {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
};

TEST_F(CleanToiletTest, APressWithoutMotionDimsThenFlowsAtTheCentreUntilRelease) {
  // The water's sound needs a sound system with its clips loaded, and it has to exist before the
  // level is started.
  SoundSystem::RegisterTemplates();
  auto* sound = engine::GameObject::Create("SoundSystem")->AddComponent<SoundSystem>();
  sound->LoadPackagedClips();
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  tw->PointerDown({360, 640});
  tw->Step();
  EXPECT_EQ(g->state, State::INTRO);
  ASSERT_TRUE(g->waterAudio);  // the water starts with the press, before any flow
  EXPECT_TRUE(g->waterAudio->isPlaying());
  EXPECT_FALSE(g->hose->isActive);
  // The intro takes 9 frames at 60 a second; the limit of 11 leaves a little slack.
  EXPECT_TRUE(tw->StepUntil([g] { return g->state == State::RUN; }, 11));  // 0.15 s of intro
  // The hose is switched on by a frame spent in the run state, not by the change of state itself.
  tw->Step();
  EXPECT_TRUE(g->hose->isActive);
  EXPECT_EQ(g->screenPos, Vector2(360, 640));
  EXPECT_GT(g->GetScore(), 0);  // the centre of the screen is on the bowl
  tw->PointerUp({360, 640});
  tw->Step();
  EXPECT_FALSE(g->hose->isActive);
  EXPECT_FALSE(g->waterAudio);
}

TEST_F(CleanToiletTest, TheAimStopsAtTheScreenEdgeAndComesBackAtOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  tw->PointerDown({360, 640});
  tw->Step();
  tw->PointerMove({360 + 500, 640});
  tw->Step();
  EXPECT_EQ(g->screenPos.x, 720.0f);
  tw->PointerMove({360 + 450, 640});
  // The finger moves back by 50, and the aim goes from 720 to 670. Had the unclamped 860 been
  // kept, it would now be 810 and the aim would still stick to the edge.
  tw->Step();
  EXPECT_EQ(g->screenPos.x, 670.0f);  // no overshoot stored
}

TEST_F(CleanToiletTest, TheGlowPulseReflectsAtItsBounds) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->mixAlphaMin = 0.2f;
  g->mixAlphaMax = 0.6f;
  g->mixAlpha = 0.4f;
  g->mixAlphaDir = 1;
  // A rise of 0.5 would take 0.4 to 0.9, which is 0.3 above the maximum. Folded back from 0.6 this
  // gives 0.3, and the direction turns downward.
  g->ProcessMixAlpha(1.0f);
  EXPECT_NEAR(g->mixAlpha, 0.3f, 1e-5f);
  EXPECT_EQ(g->mixAlphaDir, -1);
}

TEST_F(CleanToiletTest, OneScorePerChangeOfTheCellCount) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto* painter = g->mousePainter.Get();
  painter->SetTotalNumber(5);  // five new cells at once still score once
  // The same total again is no change, so it adds neither a score nor a pulse.
  painter->SetTotalNumber(5);
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactMedium), 1);
}

TEST_F(CleanToiletTest, ACompleteScoreAboveAHundredCellsIsNeverReached) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 101;
  auto* canvas = engine::paint::PaintCanvas::Find(g->item.Get());
  engine::paint::Brush brush;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      // Aims at the middle of each cell of a ten by ten grid, such as 0.05 for the first, so
      // rounding can't put a dab in a neighbouring cell.
      canvas->PaintUVDirect(&brush, {(i + 0.5f) / 10, (j + 0.5f) / 10});
      // Reported after every cell, which makes a hundred separate changes and so a hundred scores.
      g->mousePainter->SetTotalNumber(canvas->totalNumber);
    }
  // Longer than the whole victory sequence, so a win that had started by mistake would show.
  tw->Step(400);
  EXPECT_EQ(canvas->totalNumber, 100);
  EXPECT_EQ(g->GetScore(), 100);
  EXPECT_FALSE(g->HasEnd());
  EXPECT_NE(g->state, State::OUTRO);
}

TEST_F(CleanToiletTest, WithoutCameraMoveTheVictoryTakesHalfASecondASecondAndTheLightRestore) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  // A precondition: a camera position of zero is what leaves the camera move out, and a move would
  // lengthen the sequence timed below.
  ASSERT_EQ(g->cameraPos, engine::Vector3::zero());
  g->CompleteScore = 1;
  const int start = engine::Time::frameCount();
  g->OnScore();
  EXPECT_EQ(g->state, State::OUTRO);
  EXPECT_FALSE(g->itemMaterial->GetTexture("_MaskTex"));  // the dirt is gone at once
  ASSERT_TRUE(tw->StepUntil([g] { return g->HasWon(); }, 400));
  const double seconds = (engine::Time::frameCount() - start) / 60.0;
  // The parts add up to 1.65 seconds, or 99 frames, with three frames allowed either way.
  EXPECT_NEAR(seconds, 0.5 + 1.0 + 0.15, 3.0 / 60.0);
  EXPECT_TRUE(g->objWin->activeSelf());
}

TEST_F(CleanToiletTest, TheDuckReactsAtMostOncePerSecond) {
  Game* g = LoadLevel<Game>("CleanToilet_2");
  ASSERT_NE(g, nullptr);
  auto ducks = Brivolt::FindLiveObjectsOfType<CleanToiletGame::MovingDuck>();
  ASSERT_EQ(ducks.size(), 1u);
  for (int f = 0; f < 150; ++f) {  // 2.5 s of continuous water
    ducks[0]->React("Splash");
    ducks[0]->React("plain water");
    tw->Step();
  }
  // Of the 300 calls, one counts at the start, one after a second and one after two; the next
  // would be due at three seconds, past the end of the loop.
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 3);
}

TEST_F(CleanToiletTest, PainterSkipsObjectsWithoutACanvasAndWarnsOnDirectUvOffAMesh) {
  auto* item = engine::GameObject::Create("Item");
  item->AddComponent<engine::MeshFilter>()->mesh = engine::MeshFactory::Quad(2, 2);
  item->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create());
  auto* box = item->AddComponent<engine::BoxCollider>();
  auto* canvas = item->AddComponent<engine::paint::PaintCanvas>();
  auto* painter = item->AddComponent<CleanToiletGame::MousePainter>();
  painter->useMethodType = CleanToiletGame::MousePainter::UseMethodType::DirectUV;
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::BoxCollider>();
  tw->Step();
  engine::RaycastHit miss;
  miss.collider = bare;
  // An object without a canvas is refused and leaves the painter's total at zero.
  EXPECT_FALSE(painter->Process(miss));
  EXPECT_EQ(painter->TotalNumber(), 0);
  engine::RaycastHit hit;
  hit.collider = box;
  hit.textureCoord = {0.55f, 0.25f};
  // The box collider is no triangle mesh, so a warning is logged, but the coordinate supplied in
  // the hit is still painted.
  EXPECT_TRUE(painter->Process(hit));
  EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "not a triangle mesh"));
  // With ten cells a side, 0.55 falls in column 5 and 0.25 in row 2.
  EXPECT_EQ(canvas->uvNumbers[5][2], 1);
  EXPECT_EQ(painter->TotalNumber(), 1);
}

class CleanToiletLevels : public CleanToiletTest, public testing::WithParamInterface<const char*> {};

TEST_P(CleanToiletLevels, TheBotWinsTheLevel) {
  // The bot has 6000 frames, 100 seconds at 60 a second, to finish the level.
  LooGames::BotRunResult r = LooGames::RunLevelWithBot(*tw, GetParam(), 6000);
  EXPECT_TRUE(r.won) << GetParam() << " score " << r.score << " after " << r.frames << " frames";
}

// Each name listed here becomes a test of its own, so a new level is covered by adding its name.
INSTANTIATE_TEST_SUITE_P(Levels, CleanToiletLevels, testing::Values("CleanToilet_1", "CleanToilet_2", "CleanToilet_3"));

}  // namespace
