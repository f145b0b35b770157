// The slap line: slaps needed and knock-outs, the swipe's side and length, slaps ignored while
// one runs, the line moving up, the win, and lines that could never end rejected at load.
#include "GamesFixture.h"
#include "games/PoopSlapGame/Game.h"
#include "games/PoopSlapGame/Levels.h"
#include "games/PoopSlapGame/SlapItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/TextMesh.h"

namespace {

using PoopSlapGame::Game;
using PoopSlapGame::SlapItem;
using engine::Vector3;

// Plays the slap line with scripted swipes and a stepped clock, then reads the game's state. Begin
// loads the level and starts play; Swipe sends a press and a slap position with no time between
// them, so the result can be checked at once or after a chosen wait. A swipe is taken up only once
// the previous slap has run out, so the waits between swipes matter. The last test needs no game
// and feeds JSON straight to the level reader.
class PoopSlapTest : public games_test::GamesTest {
 protected:
  // PoopSlap_1: slaps 2, 2, 1.
  Game* Begin() {
    // Frames of a hundredth of a second let waits such as 0.45 s and 0.62 s end where they are
    // meant to.
    tw->SetFrameSeconds(0.01);
    Game* g = LoadLevel<Game>("PoopSlap_1");
    if (g) g->BeginGame(false);
    return g;
  }
  static void Swipe(Game* g, float dx) {
    g->OnTouch({0, 0, 0});
    g->OnSlap({dx, 0, 0});
  }
  static std::string Number(SlapItem* s) { return s->lTextNumber->text; }
};

TEST_F(PoopSlapTest, TwoSlapsKnockTheFirstOutAndTheLineMovesUp) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->CompleteScore, 3);
  SlapItem* first = g->listSlap[0].Get();
  SlapItem* second = g->listSlap[1].Get();
  EXPECT_EQ(Number(first), "2");
  EXPECT_NEAR(first->movingProgress->localPosition().x, 0.0f, 1e-4f);
  Swipe(g, -1.0f);
  tw->StepSeconds(0.45);
  EXPECT_EQ(first->TimeTap, 1);
  EXPECT_EQ(Number(first), "1");
  tw->StepSeconds(0.2);
  // One of two slaps done moves the progress by 1/2 of DETALX.
  EXPECT_NEAR(first->movingProgress->localPosition().x, SlapItem::DETALX * 0.5f, 1e-3f);
  EXPECT_TRUE(first->objProgress->activeSelf());
  EXPECT_EQ(g->currentSlap, 0);
  Swipe(g, 1.0f);
  tw->StepSeconds(0.45);
  EXPECT_TRUE(first->IsSwipe());
  EXPECT_FALSE(first->objProgress->activeSelf());
  EXPECT_FALSE(first->lTextNumber->gameObject->activeSelf());
  EXPECT_EQ(g->currentSlap, 1);
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactMedium), 1);
  // With the 0.45 s before it this makes a full second since the swipe, by when the next in line
  // stands at the front.
  tw->StepSeconds(0.55);
  EXPECT_NEAR(second->transform->position().z, g->dtaDistance, 1e-3f);
  EXPECT_NEAR(second->transform->localPosition().x, 0.0f, 1e-3f);
}

TEST_F(PoopSlapTest, TheSwipesSideMirrorsTheHandAndShortOrRunningSwipesDoNothing) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Swipe(g, 0.5f);  // not beyond half a unit: re-armed at once
  EXPECT_TRUE(g->canSlap);
  Swipe(g, 1.0f);  // rightward: a slap from the left
  EXPECT_FALSE(g->canSlap);
  EXPECT_FLOAT_EQ(g->objHand->transform->localScale().x, -1.0f);
  tw->StepSeconds(0.3);
  // It points the other way on purpose: had it been accepted, the hand's scale would have flipped
  // to 1.
  Swipe(g, -1.0f);  // during the running slap: ignored
  EXPECT_FLOAT_EQ(g->objHand->transform->localScale().x, -1.0f);
  tw->StepSeconds(0.32);
  EXPECT_TRUE(g->canSlap);
  EXPECT_EQ(g->listSlap[0]->TimeTap, 1);
  Swipe(g, -1.0f);
  EXPECT_FLOAT_EQ(g->objHand->transform->localScale().x, 1.0f);
}

TEST_F(PoopSlapTest, TheLastKnockOutWinsOneSecondLater) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 5; ++i) {  // 2 + 2 + 1 slaps
    Swipe(g, i % 2 ? 1.0f : -1.0f);
    tw->StepSeconds(0.62);
  }
  EXPECT_TRUE(g->willWin);
  EXPECT_EQ(g->GetScore(), 3);
  EXPECT_FALSE(g->HasEnd());
  Swipe(g, -1.0f);  // after the win started: nothing
  // An accepted swipe would have set this to false, as in the test above.
  EXPECT_TRUE(g->canSlap);
  tw->StepSeconds(0.7);  // the knock-out came 0.4 s into the last slap: 0.92 s since
  EXPECT_FALSE(g->HasEnd());
  tw->StepSeconds(0.1);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(PoopSlapTest, LinesThatCouldNeverEndAreRejected) {
  struct Case {
    const char* json;
    const char* member;
    std::vector<int> slaps;
  } cases[] = {
      {R"({"slaps": []})", "slaps", {2}},
      {R"({})", "slaps", {2}},
      {R"({"slaps": [3, 0]})", "slaps[1]", {3, 2}},
      {R"({"slaps": [-1, 1]})", "slaps[0]", {2, 1}},
      {R"({"slaps": ["x"]})", "slaps[0]", {2}},
  };
  // A bad entry is replaced by 2 on its own, so [3, 0] reads as {3, 2}, while an empty or absent
  // list becomes {2}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const std::vector<int> slaps = PoopSlapGame::ReadSlaps(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    ASSERT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
    // The colons on both sides keep "slaps" from matching a message about "slaps[0]".
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    EXPECT_EQ(slaps, c.slaps);
  }
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
