// The toilet queue: which swipes count, one swipe per visitor, a release only after its own press,
// the queue's timing, and queues that could never be sorted rejected at load.
#include "GamesFixture.h"
#include "framework/behaviours/Emoji.h"
#include "games/OrganizeGame/CharacterItem.h"
#include "games/OrganizeGame/Game.h"
#include "games/OrganizeGame/Levels.h"
#include "games/OrganizeGame/ToiletItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"

namespace {

using OrganizeGame::CharacterItem;
using OrganizeGame::Game;
using OrganizeGame::TOILETTYPE;
using engine::Vector3;

class OrganizeTest : public games_test::GamesTest {
 protected:
  // Organize_1: right BOY, left GIRL; visitors BOY, GIRL, GIRL, BOY.
  Game* Begin() {
    tw->SetFrameSeconds(0.01);
    Game* g = LoadLevel<Game>("Organize_1");
    if (!g) return nullptr;
    g->BeginGame(false);
    tw->StepSeconds(1.02);  // 0.5 s, the 0.5 s move-up: the first visitor waits
    return g;
  }
  static void Swipe(Game* g, float dx) {
    g->OnTouch({0, 0, 0});
    g->OnDrag({dx, 0, 0});
    g->OnTouchUp({dx, 0, 0});
  }
  static bool BubbleShown(CharacterItem* c) { return c->_emoji->gameObject->activeSelf(); }
};

TEST_F(OrganizeTest, ASwipeCountsBeyondHalfAUnitAndOnlyTowardsTheVisitorsKind) {
  struct Case {
    float dx;
    bool sent;
    bool angry;
  } cases[] = {{0.5f, false, false}, {-0.5f, false, false}, {0.51f, true, false}, {-0.8f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Game* g = Begin();
    ASSERT_NE(g, nullptr);
    CharacterItem* boy = g->Front();
    ASSERT_EQ(boy->_type, TOILETTYPE::BOY);
    EXPECT_TRUE(BubbleShown(boy));
    g->OnTouch({0, 0, 0});
    g->OnDrag({c.dx, 0, 0});
    EXPECT_EQ(g->objRight->activeSelf(), c.dx > 0.5f);
    EXPECT_EQ(g->objLeft->activeSelf(), c.dx < -0.5f);
    const int heavy = Pulses(BaseGame::UIFeedbackType::ImpactHeavy);
    g->OnTouchUp({c.dx, 0, 0});
    EXPECT_FALSE(g->objLeft->activeSelf() || g->objRight->activeSelf());
    EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy) - heavy, c.angry ? 1 : 0);
    tw->StepSeconds(0.52);
    EXPECT_EQ(g->currentPos, c.sent ? 1 : 0);
    EXPECT_EQ(g->waitTurn, !c.sent);
    EXPECT_EQ(BubbleShown(boy), !c.sent);
  }
}

TEST_F(OrganizeTest, ASecondSwipeBeforeTheQueueMovesSendsTheVisitorOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  CharacterItem* boy = g->Front();
  CharacterItem* girl = g->_listChars[1].Get();
  Swipe(g, 1.0f);
  tw->StepSeconds(0.2);
  Swipe(g, 1.0f);   // the same visitor again, still walking in
  Swipe(g, -1.0f);  // and towards the other side
  tw->StepSeconds(0.32);
  EXPECT_EQ(g->currentPos, 1);
  tw->StepSeconds(0.52);  // the queue has moved up: the girl waits at the front
  EXPECT_EQ(g->Front(), girl);
  EXPECT_TRUE(g->waitTurn);
  EXPECT_TRUE(BubbleShown(girl));
  EXPECT_NEAR(girl->transform->localPosition().z, Game::WAITINGPOS, 1e-3f);
  EXPECT_NEAR(boy->transform->localPosition().x, 1.5f, 1e-3f);
  EXPECT_NEAR(boy->transform->localEulerAngles().y, 270.0f, 0.5f);
}

TEST_F(OrganizeTest, AReleaseCountsOnlyAfterItsOwnPress) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Swipe(g, 1.0f);
  tw->StepSeconds(0.6);  // the queue is moving up
  ASSERT_FALSE(g->waitTurn);
  g->OnTouch({5, 0, 0});  // ignored while the queue moves
  tw->StepSeconds(0.5);
  ASSERT_TRUE(g->waitTurn);
  g->OnTouchUp({-1, 0, 0});  // far from the old press point, but no press of its own
  tw->StepSeconds(0.6);
  EXPECT_EQ(g->currentPos, 1);
  EXPECT_TRUE(g->waitTurn);
  Swipe(g, -1.0f);  // a whole swipe still works
  tw->StepSeconds(0.52);
  EXPECT_EQ(g->currentPos, 2);
}

TEST_F(OrganizeTest, SortingEveryVisitorWinsAndWrongSwipesNeverLose) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 4; ++i) {
    const float toward = g->Front()->_type == g->toilet1->_type ? 1.0f : -1.0f;
    for (int k = 0; k < 3; ++k) Swipe(g, -toward);
    Swipe(g, toward);
    EXPECT_FALSE(g->HasEnd());
    tw->StepSeconds(1.05);
  }
  tw->StepSeconds(0.05);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(OrganizeTest, TwoToiletsOfOneKindTakeTheVisitorOnEitherSide) {
  for (float dx : {1.0f, -1.0f}) {
    Game* g = Begin();
    ASSERT_NE(g, nullptr);
    g->toilet2->SetTexture(TOILETTYPE::BOY);
    Swipe(g, dx);
    tw->StepSeconds(0.52);
    EXPECT_EQ(g->currentPos, 1) << dx;
  }
}

TEST_F(OrganizeTest, QueuesThatCouldNeverBeSortedAreRejected) {
  struct Case {
    const char* json;
    const char* member;
    size_t visitors;
  } cases[] = {
      {R"({"type1": "BOY", "type2": "GIRL", "visitors": ["BOY", "ANIMAL"]})", "visitors[1]", 2},
      {R"({"visitors": []})", "visitors", 2},
      {R"({"type1": "DUCK", "visitors": ["BOY"]})", "type1", 1},
      {R"({"visitors": ["GIRL", 7]})", "visitors[1]", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const OrganizeGame::QueueContent q = OrganizeGame::ReadQueue(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    ASSERT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    ASSERT_EQ(q.visitors.size(), c.visitors);
    for (TOILETTYPE t : q.visitors) EXPECT_TRUE(t == q.toilets.type1 || t == q.toilets.type2);
  }
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
