// The shopping cart run: the win above CompleteScore, the speed steps, misses and the basket's
// slots, the single scoring of a roll, recycling that never runs dry, and level content that
// would stall the run rejected at load.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GamesFixture.h"
#include "games/ShoppingGame/DestroyPosition.h"
#include "games/ShoppingGame/Game.h"
#include "games/ShoppingGame/Levels.h"
#include "games/ShoppingGame/ObstacleItem.h"
#include "games/ShoppingGame/ShoppingItem.h"
#include "games/ShoppingGame/ToiletPaperItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace {

using ShoppingGame::Game;
using ShoppingGame::ObstacleItem;
using ShoppingGame::ShoppingItem;
using ShoppingGame::ToiletPaperItem;

class Recorder : public Brivolt::IEventReceiver<int> {
 public:
  void OnEventRaised(const int& v) override { raised.push_back(v); }
  std::vector<int> raised;
};

class ShoppingTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "Shopping_1") {
    Game* g = LoadLevel<Game>(level);
    if (!g) return nullptr;
    g->BeginGame(false);
    for (auto& ref : g->gameItems)
      if (auto* c = dynamic_cast<ShoppingItem*>(ref.Get())) cart = c;
    return g;
  }
  // Shelf rolls in creation order, none in the basket.
  std::vector<ToiletPaperItem*> ShelfRolls() const {
    std::vector<ToiletPaperItem*> out;
    for (ToiletPaperItem* r : Brivolt::FindLiveObjectsOfType<ToiletPaperItem>())
      if (!r->inBasket && !r->isDie) out.push_back(r);
    return out;
  }
  // Stacks n shelf rolls and lets their flights end.
  void Stack(int n) {
    auto rolls = ShelfRolls();
    for (int i = 0; i < n; ++i) cart->AddToiletPaper(rolls[static_cast<size_t>(i)]->gameObject);
    tw->StepSeconds(0.6);
  }
  ShoppingItem* cart = nullptr;
};

TEST_F(ShoppingTest, TheWinComesWithThePointAfterCompleteScore) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 20;
  for (int i = 0; i < 20; ++i) g->OnScore(1);
  EXPECT_FALSE(g->HasEnd());
  g->OnScore(1);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(ShoppingTest, SpeedRisesInHalfStepsUpTo16AndAHalf) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 1000;
  g->speed = 10;
  g->maxSpeed = 16;
  g->OnScore(1);
  EXPECT_FLOAT_EQ(g->speed, 10.5f);
  for (int i = 0; i < 40; ++i) g->OnScore(1);
  EXPECT_FLOAT_EQ(g->speed, 16.5f);
  g->OnScore(-5);
  EXPECT_FLOAT_EQ(g->speed, 16.5f);  // a miss never slows the cart
}

TEST_F(ShoppingTest, AMissCostsFivePointsFloorsAtZeroAndKnocksOutTheNewestRolls) {
  struct Case {
    int inBasket, score, left, scoreAfter;
  } cases[] = {{3, 3, 0, 0}, {8, 8, 3, 3}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Game* g = Begin();
    ASSERT_NE(g, nullptr);
    g->CompleteScore = 1000;
    Recorder rec;
    g->ScoreEvent->RegisterListener(&rec);
    Stack(c.inBasket);
    ASSERT_EQ(g->GetScore(), c.score);
    std::vector<ToiletPaperItem*> before;
    for (auto& r : cart->_toiletPapers) before.push_back(r.Get());
    cart->OnMiss();
    g->ScoreEvent->UnregisterListener(&rec);
    EXPECT_EQ(cart->BasketCount(), c.left) << c.inBasket;
    EXPECT_EQ(g->GetScore(), c.scoreAfter) << c.inBasket;
    ASSERT_FALSE(rec.raised.empty());
    EXPECT_EQ(rec.raised.back(), -5);  // the view hears the miss as it happened
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(before[i]->isDie, static_cast<int>(i) >= c.left) << "roll " << i << " of " << c.inBasket;
  }
}

TEST_F(ShoppingTest, AfterAMissTheNextRollTakesTheFirstFreeSlot) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 1000;
  Stack(7);
  cart->OnMiss();  // 2 left, slots 0 and 1; the depth reached by seven rolls was the front row's
  Stack(3);
  ASSERT_EQ(cart->BasketCount(), 5);
  // Then slots 2 and 3 (middle row) and 4 (left column, back row).
  const engine::Vector3 expected[] = {{-0.5f, 0, 1}, {0.5f, 0, 1}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, -1}};
  for (int i = 0; i < 5; ++i) {
    engine::Vector3 p = cart->_toiletPapers[static_cast<size_t>(i)]->transform->localPosition();
    EXPECT_NEAR(p.x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-4f) << i;
    EXPECT_NEAR(p.z, expected[i].z, 1e-4f) << i;
  }
  Stack(2);  // the layer fills and the next starts 0.8 up, at the front again
  engine::Vector3 p = cart->_toiletPapers.back()->transform->localPosition();
  EXPECT_NEAR(p.y, ShoppingItem::LAYER_HEIGHT, 1e-4f);
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
}

TEST_F(ShoppingTest, ARollInTheBasketScoresOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 1000;
  ToiletPaperItem* roll = ShelfRolls().front();
  EXPECT_EQ(roll->gameObject->tag(), "TP");
  cart->AddToiletPaper(roll->gameObject);
  cart->AddToiletPaper(roll->gameObject);  // touched again on the way in
  tw->StepSeconds(1.0);
  cart->AddToiletPaper(roll->gameObject);  // and again once it sits in the basket
  tw->StepSeconds(1.0);
  EXPECT_EQ(cart->BasketCount(), 1);
  EXPECT_EQ(g->GetScore(), 1);
}

TEST_F(ShoppingTest, PressStartsTheRunAndSwingsTheCartInReleaseSwingsItOut) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->objTut->activeSelf());
  const float z0 = g->objMoving->position().z;
  tw->Step(10);
  EXPECT_EQ(g->objMoving->position().z, z0);  // nothing moves before the first press
  tw->PointerDown({360, 600});
  tw->Step(6);
  EXPECT_TRUE(g->isStart);
  EXPECT_FALSE(g->objTut->activeSelf());
  EXPECT_TRUE(g->IsHolding());
  EXPECT_FLOAT_EQ(g->objShopping->localPosition().x, -1.0f);
  EXPECT_GT(g->objMoving->position().z, z0);
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactLight), 1);
  tw->PointerUp({360, 600});
  tw->Step(6);
  EXPECT_FALSE(g->IsHolding());
  EXPECT_FLOAT_EQ(g->objShopping->localPosition().x, 1.0f);
}

TEST_F(ShoppingTest, ReleasedTheCartTouchesNothingAndTheAisleNeverRunsOut) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  tw->PointerDown({360, 600});
  tw->Step(1);
  tw->PointerUp({360, 600});
  g->maxSpeed = 0;        // no speed-up, so the distance is known
  tw->StepSeconds(90.0);  // 900 units: past both aisle segments once
  EXPECT_EQ(g->GetScore(), 0);
  EXPECT_EQ(cart->BasketCount(), 0);
  const float cz = g->objShopping->position().z;
  EXPECT_GT(cz, 890.0f);
  int rollsAhead = 0, obstaclesAhead = 0, obstacles = 0;
  for (ToiletPaperItem* r : ShelfRolls()) rollsAhead += r->transform->position().z > cz - 20 ? 1 : 0;
  for (ObstacleItem* o : Brivolt::FindLiveObjectsOfType<ObstacleItem>()) {
    ++obstacles;
    obstaclesAhead += o->transform->position().z > cz - 20 ? 1 : 0;
  }
  EXPECT_EQ(rollsAhead, g->maxNumber);
  EXPECT_EQ(obstaclesAhead, obstacles);
  bool onAisle = false;
  for (engine::Transform* seg : {g->objEnv1.Get(), g->objEnv2.Get()})
    onAisle = onAisle || (seg->position().z <= cz && cz < seg->position().z + Game::SEGMENT_LENGTH);
  EXPECT_TRUE(onAisle);
}

TEST_F(ShoppingTest, HeldTheCartGrabsRollsAndHitsEachObstacleOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 1000;
  Recorder rec;
  g->ScoreEvent->RegisterListener(&rec);
  tw->PointerDown({360, 600});
  tw->StepSeconds(6.0);  // held all the way: every roll and obstacle on the way is met
  g->ScoreEvent->UnregisterListener(&rec);
  const auto misses = std::count(rec.raised.begin(), rec.raised.end(), -5);
  EXPECT_GE(misses, 3);
  EXPECT_GT(std::count(rec.raised.begin(), rec.raised.end(), 1), 20);

  // An obstacle already hit ("Bob") is passed through until it is recycled.
  ObstacleItem* o = Brivolt::FindLiveObjectsOfType<ObstacleItem>().front();
  o->gameObject->SetTag("Obstacle");
  g->ScoreEvent->RegisterListener(&rec);
  rec.raised.clear();
  auto* box = o->GetComponent<engine::Collider>();
  cart->OnTriggerEnter(*box);
  cart->OnTriggerEnter(*box);
  g->ScoreEvent->UnregisterListener(&rec);
  EXPECT_EQ(rec.raised, std::vector<int>{-5});
  EXPECT_EQ(o->gameObject->tag(), "Bob");
}

TEST_F(ShoppingTest, AKnockedOutRollIsBackOnAShelfWithItsTagAfterTwoSeconds) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 1000;
  Stack(1);
  ToiletPaperItem* roll = cart->_toiletPapers.front().Get();
  cart->OnMiss();
  EXPECT_EQ(roll->gameObject->tag(), "Untagged");
  tw->StepSeconds(1.9);
  EXPECT_TRUE(roll->isDie);
  tw->StepSeconds(0.2);
  EXPECT_FALSE(roll->isDie);
  EXPECT_EQ(roll->gameObject->tag(), "TP");
  EXPECT_EQ(roll->transform->parent(), g->tfTP.Get());
  EXPECT_TRUE(roll->GetComponent<engine::Collider>()->enabled());
}

// Content that would stall or break the run: each is rejected with its member named and the
// level still builds with the fallback.
TEST_F(ShoppingTest, ContentThatWouldStallTheRunIsRejectedAtLoad) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"CompleteScore": 100, "maxNumber": 100, "obstacles": [0]})", "CompleteScore"},
      {R"({"maxNumber": 0, "obstacles": [0]})", "maxNumber"},
      {R"({"dtalZ": 0, "obstacles": [0]})", "dtalZ"},
      {R"({"speed": -1, "obstacles": [0]})", "speed"},
      {R"({"dtalZObjstacle": 0, "obstacles": [0]})", "dtalZObjstacle"},
      {R"({"obstacles": []})", "obstacles"},
      {R"({"obstacles": [0, 3]})", "obstacles"},
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("loolevels-shopping-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "levels");
  engine::store::SetAssetDirectory(dir);
  for (const Case& c : cases) {
    std::ofstream(dir / "levels" / "ShoppingBad.json") << c.json;
    LooGames::LevelTunables::ClearRejections();
    ShoppingGame::BuildLevel("ShoppingBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("ShoppingBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
    auto games = Brivolt::FindLiveObjectsOfType<Game>();
    ASSERT_FALSE(games.empty());
    Game* g = games.back();
    EXPECT_LT(g->CompleteScore, g->maxNumber);
    EXPECT_GT(g->dtalZ, 0.0f);
    EXPECT_GT(g->speed, 0.0f);
  }
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
  std::filesystem::remove_all(dir);
}

}  // namespace
