// The door knock controller: the band's edges, the swing, what a knock and a miss send and when
// taps count again, a tap before the overlay has arrived, and the end taking off its own overlay.
#include "ChannelCounter.h"
#include "GamesFixture.h"
#include "framework/behaviours/CameraShake.h"
#include "games/KnockPortaGame/Game.h"
#include "games/KnockPortaGame/HUD.h"
#include "games/common/ViewHooks.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"

namespace {

using KnockPortaGame::Game;
using KnockPortaGame::HUD;

class KnockPortaTest : public games_test::GamesTest {
 protected:
  void TearDown() override {
    LooGames::ViewHooks::Install({});
    GamesTest::TearDown();
  }
  Game* Begin(int knocks = 3) {
    tw->SetFrameSeconds(0.01);
    Game* g = LoadLevel<Game>("KnockPorta_1");
    if (!g) return nullptr;
    g->CompleteScore = knocks;
    g->ScoreEvent = score.channel;
    g->WrongEvent = wrong.channel;
    g->BeginGame(false);
    return g;
  }
  // Holds the pointer still at pos, so the tap's outcome does not hang on the frame it lands in.
  void TapAt(Game* g, float pos) {
    HUD* h = g->hud.Get();
    h->currentPos = pos;
    h->speed = 0;
    g->OnClickMe();
  }
  games_test::ScoreCounter score;
  games_test::WrongCounter wrong;
};

TEST_F(KnockPortaTest, TheBandHoldsPointThreeAndStopsShortOfPointSeven) {
  const struct {
    float pos;
    bool hit;
  } cases[] = {{0.3f, true}, {0.29999998f, false}, {0.5f, true}, {0.6999f, true}, {0.7f, false}, {0.0f, false}, {1.0f, false}};
  for (const auto& c : cases) EXPECT_EQ(HUD::InBand(c.pos), c.hit) << c.pos;
}

TEST_F(KnockPortaTest, OneSweepTakesFiveSecondsOverSpeedAndTurnsAtTheEnds) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  HUD* h = g->hud.Get();
  ASSERT_NE(h, nullptr);
  for (float speed : {1.0f, 2.0f, 0.0f}) {
    SCOPED_TRACE(speed);
    h->currentPos = 0;
    h->isPlus = true;
    h->speed = speed;
    const float sweep = speed > 0 ? 5.0f / speed : 5.0f;
    for (int i = 0; i < 10; ++i) h->Swing(sweep / 20);
    EXPECT_NEAR(h->currentPos, speed > 0 ? 0.5f : 0.0f, 1e-4f);
    for (int i = 0; i < 11; ++i) h->Swing(sweep / 20);
    EXPECT_NEAR(h->currentPos, speed > 0 ? 0.95f : 0.0f, 1e-4f);  // turned at 1 and on the way back
    EXPECT_EQ(h->isPlus, speed == 0);
  }
}

TEST_F(KnockPortaTest, ThreeKnocksWinWhateverTheMissesAndEachSendsOnce) {
  Game* g = Begin(3);
  ASSERT_NE(g, nullptr);
  TapAt(g, 0.5f);
  EXPECT_EQ(score.raised, 1);
  TapAt(g, 0.5f);  // within the 0.7 s after a knock: ignored
  EXPECT_EQ(score.raised, 1);
  tw->StepSeconds(0.72);
  TapAt(g, 0.1f);  // a miss
  EXPECT_EQ(wrong.raised, 0);
  tw->StepSeconds(0.71);
  EXPECT_EQ(wrong.raised, 1);
  TapAt(g, 0.5f);  // still in the miss's 1.4 s
  EXPECT_EQ(score.raised, 1);
  tw->StepSeconds(0.72);
  TapAt(g, 0.5f);
  tw->StepSeconds(0.72);
  TapAt(g, 0.95f);
  tw->StepSeconds(1.45);
  TapAt(g, 0.4f);
  EXPECT_EQ(score.raised, 3);
  EXPECT_EQ(wrong.raised, 2);
  EXPECT_EQ(g->GetScore(), 3);
  tw->StepSeconds(2.05);
  EXPECT_FALSE(g->HasEnd());  // the door bursts 2.1 s after the winning knock
  tw->StepSeconds(0.1);
  EXPECT_TRUE(g->HasWon());
  EXPECT_FALSE(g->objDuck->activeSelf());
}

TEST_F(KnockPortaTest, WithoutACameraShakeTheRulesPlaySilently) {
  Game* g = Begin(2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->_cameraShake);
  TapAt(g, 0.5f);
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 1);
  g->_cameraShake.Reset();
  tw->StepSeconds(0.72);
  TapAt(g, 0.5f);
  tw->StepSeconds(2.2);
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 1);
}

TEST_F(KnockPortaTest, ATapBeforeTheOverlayArrivesIsIgnoredAndTapsCountOnceItHas) {
  LooGames::ViewHooks::ViewCallback arrive;
  LooGames::ViewHooks::Hooks hooks;
  hooks.pushForeground = [&arrive](const std::string&, LooGames::ViewHooks::ViewCallback done) { arrive = done; };
  hooks.popView = [](engine::GameObject* view) { engine::Object::Destroy(view); };
  LooGames::ViewHooks::Install(hooks);
  Game* g = Begin(1);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(arrive);
  g->OnClickMe();
  EXPECT_TRUE(g->canClick);
  arrive(engine::Templates::Instantiate(HUD::VIEW));
  ASSERT_NE(g->hud.Get(), nullptr);
  EXPECT_FLOAT_EQ(g->hud->speed, g->speed);
  TapAt(g, 0.5f);
  EXPECT_EQ(score.raised, 1);
}

TEST_F(KnockPortaTest, TheEndTakesOffItsOwnOverlayNotTheViewOnTop) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  engine::Ref<engine::GameObject> overlay = g->hud->gameObject;
  engine::Ref<engine::GameObject> above;
  LooGames::ViewHooks::PushForeground(HUD::VIEW, [&above](engine::GameObject* v) { above = v; });
  ASSERT_TRUE(above);
  g->EndGame(false);
  tw->Step();
  EXPECT_FALSE(overlay);
  EXPECT_TRUE(above);
}

}  // namespace
