// The cup tilting: drags move the cups by at most maxRotate per event and only after the first,
// the first outcome stands (a floor after the win, a win after the floor), the gravity is given
// back at once on a win and kept after a loss until the end.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/CupsGame/Game.h"
#include "games/CupsGame/Levels.h"
#include "games/CupsGame/PoopItem.h"
#include "games/CupsGame/RotateItems.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"

namespace {

using CupsGame::Game;
using CupsGame::PoopItem;
using CupsGame::RotateItems;

class CupsTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "Cups_1") {
    engine::Physics::SetGravity({0, -9.81f, 0});
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  PoopItem* Poop() {
    auto found = Brivolt::FindLiveObjectsOfType<PoopItem>();
    return found.empty() ? nullptr : found.front();
  }
  static float GravityY() { return engine::Physics::gravity().y; }
};

TEST_F(CupsTest, AFlickTurnsTheCupsAtMostTenDegreesPerDragEvent) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->OnDrag(0.5f);  // the first drag only takes its starting point
  EXPECT_FLOAT_EQ(g->rotateZ, 0);
  g->OnDrag(3.0f);
  EXPECT_FLOAT_EQ(g->rotateZ, 10);
  g->OnDrag(2.99f);
  EXPECT_NEAR(g->rotateZ, 10 - 0.01f * 120, 1e-3f);
  for (auto& cup : g->listRotate) EXPECT_NEAR(cup->angleVelocity.z, g->rotateZ, 1e-4f);
}

TEST_F(CupsTest, CupsStayStillBeforeTheFirstDrag) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  RotateItems* cup = g->listRotate.front().Get();
  cup->angleVelocity = {0, 0, 60};  // a target set without a drag is not followed
  tw->Step(30);
  EXPECT_NEAR(cup->transform->eulerAngles().z, 0, 0.01f);
  EXPECT_FALSE(g->HasReady());
}

TEST_F(CupsTest, AFloorAfterTheWinChangesNothing) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(GravityY(), -100);
  PoopItem* poop = Poop();
  ASSERT_NE(poop, nullptr);
  poop->OnContact("ToiletBowlLeft");
  poop->OnContact("WinWater");
  EXPECT_FLOAT_EQ(GravityY(), -9.81f) << "the win gives the gravity back at once";
  poop->OnContact("Floor");
  tw->StepSeconds(0.3);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(CupsTest, AWinAfterTheFloorNeitherWinsNorGivesTheGravityBack) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  PoopItem* poop = Poop();
  ASSERT_NE(poop, nullptr);
  poop->OnContact("Floor");
  g->OnWillWin();
  tw->StepSeconds(0.3);
  EXPECT_TRUE(g->HasLost());
  EXPECT_EQ(g->GetScore(), 0);
  EXPECT_FLOAT_EQ(GravityY(), -100) << "after the loss the level's gravity stays until the end";
  g->EndGame(false);
  EXPECT_FLOAT_EQ(GravityY(), -9.81f);
}

TEST_F(CupsTest, OnlyTheHoldingCupShowsThePoopTheOthersTheirArrow) {
  Game* g = Begin("Cups_3");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->listRotate.size(), 2u);
  for (auto& cup : g->listRotate) {
    if (cup->isHasPoop) EXPECT_TRUE(cup->objPoop->activeSelf());
    if (cup->objArrow.Get()) EXPECT_EQ(cup->objArrow->activeSelf(), !cup->isHasPoop);
  }
}

// Content that would crash or soft-lock the level is refused with one line naming the member,
// and the level still builds with the fallback (a cup that holds the poop, a toilet, a floor).
TEST_F(CupsTest, ContentThatWouldStallTheLevelIsRejectedAtLoad) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"cups": [], "toilet": [0, -3]})", "cups"},
      {R"({"cups": [[0, 1]], "poopCup": 2, "toilet": [0, -3]})", "poopCup"},
      {R"({"cups": [[0, 1]], "cupWidth": 0.3, "toilet": [0, -3]})", "cupWidth"},
      {R"({"cups": [[0, 1]]})", "toilet"},
      {R"({"cups": [[0, 1]], "toilet": [0, -3], "floorWidth": 4})", "floorWidth"},
      {R"({"cups": [[0, 1]], "toilet": [0, -3], "gravity": 0})", "gravity"},
  };
  for (const Case& c : cases) {
    games_test::LevelContent content("CupsBad", c.json);
    LooGames::LevelTunables::ClearRejections();
    CupsGame::BuildLevel("CupsBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("CupsBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
    tw->Step();
    Game* g = Brivolt::FindLiveObjectsOfType<Game>().back();
    int holding = 0;
    for (auto& cup : g->listRotate) holding += cup->isHasPoop && cup->objPoop.Get() ? 1 : 0;
    EXPECT_EQ(holding, 1) << c.json;
  }
}

}  // namespace
