// The toilet paper delivery: the bend stops at three units, a release without a drag throws
// straight, drags and releases during a flight or the next pass's preparation do nothing, N
// passes need N catches, a roll left at the path's end short of the receiver loses, an obstacle
// loses at once, only the primary pointer throws, an empty path list is rejected at load, and the
// roll's path subscriptions go with the pass they belong to and with the roll.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/TPDeliveryGame/BobItem.h"
#include "games/common/SwipeSurface.h"
#include "games/TPDeliveryGame/Game.h"
#include "games/TPDeliveryGame/Levels.h"
#include "games/TPDeliveryGame/MovingItem.h"
#include "games/TPDeliveryGame/bot/TPDeliveryBot.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"

namespace {

using TPDeliveryGame::Game;
using TPDeliveryGame::MovingItem;

const char* const TWO_CLEAR_PASSES = R"({"flightSpeed": 5, "paths": [{"to": [0, 5]}, {"to": [0, 10]}]})";

class TPDeliveryTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& json) {
    content.reset();  // the old content's folder goes before the new one is written
    content = std::make_unique<games_test::LevelContent>("TPDelivery_1", json);
    LooGames::LevelTunables::ClearRejections();
    Game* g = LoadLevel<Game>("TPDelivery_1");
    if (!g) return nullptr;
    g->BeginGame(false);
    tw->StepUntil([g] { return g->isReady; }, 200);
    return g;
  }
  engine::paths::PathCreator* Path(Game& g, int i) { return g.listPaths[static_cast<size_t>(i)].Get(); }
  // Throws and steps until the catch is prepared or the level ends.
  void ThrowAndWait(Game& g) {
    g.OnRelease();
    const int pass = g.currentBob;
    tw->StepUntil([&] { return g.HasEnd() || (g.currentBob > pass && !g.isMoving); }, 600);
  }
  void TearDown() override {
    content.reset();
    LooGames::LevelTunables::ClearRejections();
    GamesTest::TearDown();
  }
  std::unique_ptr<games_test::LevelContent> content;
};

TEST_F(TPDeliveryTest, TheBendStopsAtThreeUnitsAndBothMiddlePointsFollow) {
  Game* g = Begin(TWO_CLEAR_PASSES);
  ASSERT_NE(g, nullptr);
  engine::paths::PathCreator* p = Path(*g, 0);
  EXPECT_FLOAT_EQ(p->GetPoint(1).x, 0);  // straightened at creation
  EXPECT_NEAR(p->GetPoint(1).z, 2.5f, 1e-5f);
  EXPECT_EQ(p->GetPoint(1), p->GetPoint(2));
  g->OnResetPosition();
  g->OnDrag(1.0f);  // the first drag only takes its starting point
  EXPECT_FLOAT_EQ(p->GetPoint(1).x, 0);
  g->OnDrag(-40.0f);
  EXPECT_FLOAT_EQ(p->GetPoint(1).x, 3.0f);
  g->OnDrag(60.0f);
  EXPECT_FLOAT_EQ(p->GetPoint(1).x, -3.0f);
  EXPECT_EQ(p->GetPoint(1), p->GetPoint(2));
  EXPECT_LT(p->path().GetPointAtDistance(p->path().length() * 0.5f).x, -2.0f);  // the sampled path followed
}

TEST_F(TPDeliveryTest, ARelayOfTwoPassesNeedsTwoCatchesAndIgnoresInputInBetween) {
  Game* g = Begin(TWO_CLEAR_PASSES);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->_listBobs.size(), 3u);
  MovingItem* roll = g->movingItem.Get();
  g->OnRelease();  // no drag: straight along the lane
  tw->StepSeconds(0.4);
  ASSERT_TRUE(roll->isMoving);
  EXPECT_NEAR(roll->transform->position().x, 0, 1e-4f);
  const engine::Vector3 before = Path(*g, 0)->GetPoint(1);
  g->OnDrag(2.0f);
  g->OnDrag(-5.0f);
  g->OnRelease();
  EXPECT_EQ(Path(*g, 0)->GetPoint(1), before);  // nothing bends in flight
  ASSERT_TRUE(tw->StepUntil([&] { return g->currentBob == 1; }, 300));
  EXPECT_TRUE(g->isMoving);  // preparing the next pass: still locked
  g->OnRelease();
  g->OnDrag(3.0f);
  g->OnDrag(-3.0f);
  EXPECT_FLOAT_EQ(Path(*g, 1)->GetPoint(1).x, 0);
  ASSERT_TRUE(tw->StepUntil([&] { return !g->isMoving; }, 300));
  EXPECT_FALSE(g->HasEnd());
  EXPECT_EQ(g->GetScore(), 1);
  ThrowAndWait(*g);
  ASSERT_TRUE(tw->StepUntil([&] { return g->HasEnd(); }, 300));
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(g->GetScore(), 2);
}

TEST_F(TPDeliveryTest, ARollThatStopsShortOfTheReceiverLoses) {
  Game* g = Begin(TWO_CLEAR_PASSES);
  ASSERT_NE(g, nullptr);
  engine::paths::PathCreator* p = Path(*g, 0);
  p->MovePoint(3, p->GetPoint(3) + engine::Vector3(2.5f, 0, -1.5f));  // the lane now ends beside the receiver
  p->TriggerPathUpdate();
  g->OnRelease();
  MovingItem* roll = g->movingItem.Get();
  ASSERT_TRUE(tw->StepUntil([&] { return roll->isMoving; }, 60));
  const float travel = p->path().length() / roll->speed;
  tw->StepSeconds(travel - 0.1);
  EXPECT_FALSE(g->HasEnd());
  ASSERT_TRUE(tw->StepUntil([&] { return g->HasEnd(); }, 60));  // instead of waiting for ever
  EXPECT_TRUE(g->HasLost());
  EXPECT_EQ(g->currentBob, 0);
}

TEST_F(TPDeliveryTest, AnObstacleLosesAtOnceAndTheRollTakesItsSubscriptionAlong) {
  Game* g = Begin(R"({"flightSpeed": 5, "paths": [{"to": [0, 6], "obstacles": [[0, 3]]}]})");
  ASSERT_NE(g, nullptr);
  engine::paths::PathCreator* p = Path(*g, 0);
  const int listeners = p->subscriberCount();  // the road and the roll
  g->OnRelease();
  ASSERT_TRUE(tw->StepUntil([&] { return g->HasEnd(); }, 300));
  EXPECT_TRUE(g->HasLost());
  EXPECT_TRUE(g->movingItem->HasHit());
  tw->StepSeconds(MovingItem::DESTROY_AFTER_HIT_SECONDS + 0.1);
  EXPECT_EQ(g->movingItem.Get(), nullptr);
  EXPECT_EQ(p->subscriberCount(), listeners - 1);
  p->TriggerPathUpdate();  // nobody calls into the destroyed roll
}

TEST_F(TPDeliveryTest, ThePassesSubscriptionMovesWithTheRollToTheNextPath) {
  Game* g = Begin(TWO_CLEAR_PASSES);
  ASSERT_NE(g, nullptr);
  const int first = Path(*g, 0)->subscriberCount();
  const int second = Path(*g, 1)->subscriberCount();
  ThrowAndWait(*g);
  EXPECT_EQ(g->currentBob, 1);
  EXPECT_EQ(Path(*g, 0)->subscriberCount(), first - 1);
  EXPECT_EQ(Path(*g, 1)->subscriberCount(), second + 1);
}

TEST_F(TPDeliveryTest, OnlyThePrimaryPointerThrows) {
  Game* g = Begin(TWO_CLEAR_PASSES);
  ASSERT_NE(g, nullptr);
  auto surfaces = Brivolt::FindLiveObjectsOfType<LooGames::SwipeSurface>();
  ASSERT_EQ(surfaces.size(), 1u);
  engine::PointerEventData second;
  second.pointerId = 1;
  surfaces[0]->OnPointerUp(second);
  EXPECT_FALSE(g->isMoving);
  engine::PointerEventData primary;
  primary.pointerId = 0;
  surfaces[0]->OnPointerUp(primary);
  EXPECT_TRUE(g->isMoving);
}

TEST_F(TPDeliveryTest, PassListsThatCannotBePlayedAreRejectedAtLoad) {
  struct Case {
    const char* json;
    size_t rejections;
    size_t passes;
  };
  const Case cases[] = {
      {R"({"paths": []})", 1, 1},
      {R"({})", 1, 1},
      {R"({"paths": [{"to": [0, 0.2]}, {"obstacles": [[0, 3]]}]})", 2, 2},  // on the holder; nowhere
      {R"({"paths": [{"to": [0, 5]}]})", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const auto passes = TPDeliveryGame::ReadPasses(LooGames::LevelTunables(nlohmann::json::parse(c.json)), {});
    const auto& lines = LooGames::LevelTunables::Rejections();
    EXPECT_EQ(lines.size(), c.rejections);
    for (const std::string& line : lines) EXPECT_NE(line.find(": paths: "), std::string::npos) << line;
    ASSERT_EQ(passes.size(), c.passes);
    for (const auto& pass : passes) EXPECT_GE(pass.to.z, 1.0f);
  }
  // The fallback pass is played to the win.
  Game* g = Begin(R"({"paths": []})");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
  ThrowAndWait(*g);
  ASSERT_TRUE(tw->StepUntil([&] { return g->HasEnd(); }, 300));
  EXPECT_TRUE(g->HasWon());
}

TEST(TPDeliveryBot, PlansTheLeastBendThatClearsTheObstacles) {
  using TPDeliveryGame::TPDeliveryBot;
  const engine::Vector3 a(0, 0, 0), b(0, 0, 6), half(0.5f, 0.55f, 0.3f);
  EXPECT_EQ(TPDeliveryBot::PlanBend(a, b, {}, half, 3), 0.0f);
  const float around = TPDeliveryBot::PlanBend(a, b, {{0, 0, 3}}, half, 3);
  EXPECT_GT(std::abs(around), 1.0f);
  // A second obstacle on the right leaves only the left way round.
  EXPECT_LT(TPDeliveryBot::PlanBend(a, b, {{0, 0, 3}, {1.9f, 0, 3}}, half, 3), -1.0f);
}

}  // namespace
