// The toilet stack surf: steering (the limit, the drift and its reset), collecting, walls that
// take one toilet each, the end zone's drops and win, the fall, the first outcome standing when
// the end zone comes during the fall, and level content that would break the run rejected.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GamesFixture.h"
#include "games/SurfGame/Character.h"
#include "games/SurfGame/Game.h"
#include "games/SurfGame/LevelArt.h"
#include "games/SurfGame/Levels.h"
#include "games/SurfGame/Wall.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace {

using SurfGame::Character;
using SurfGame::Game;
using SurfGame::Wall;

class SurfTest : public games_test::GamesTest {
 protected:
  // Surf_1 begun with `toilets` in the stack.
  Game* Begin(int toilets) {
    Game* g = LoadLevel<Game>("Surf_1");
    if (!g) return nullptr;
    g->BeginGame(false);
    ch = g->_char.Get();
    while (ch->Count() < toilets) {
      engine::GameObject* t = SurfGame::Art::BuildToilet("Toilet", ch->tfToilet.Get(), ch->toiletHeight, false);
      t->SetTag("Player");
      ch->AddBlock(t);
    }
    return g;
  }
  engine::Collider* Tagged(const std::string& tag) const {
    for (engine::Collider* c : Brivolt::FindLiveObjectsOfType<engine::Collider>())
      if (c->gameObject->tag() == tag) return c;
    return nullptr;
  }
  engine::Collider* StackCollider(int i) const {
    return ch->_listToilet[static_cast<size_t>(i)]->GetComponent<engine::Collider>();
  }
  float RigX(Game* g) const { return g->tfCharactor->localPosition().x; }
  Character* ch = nullptr;
};

TEST_F(SurfTest, AWallTakesOneToiletEvenWhenSeveralTouchIt) {
  Game* g = Begin(3);
  ASSERT_NE(g, nullptr);
  Wall* wall = Brivolt::FindLiveObjectsOfType<Wall>().front();
  engine::Collider* bottom = StackCollider(0);
  engine::Collider* middle = StackCollider(1);
  wall->OnTriggerEnter(*bottom);
  wall->OnTriggerEnter(*middle);
  EXPECT_EQ(ch->Count(), 2);
  EXPECT_EQ(bottom->gameObject->tag(), "Untagged");
  EXPECT_EQ(middle->gameObject->tag(), "Player");
  // The rest close up: renamed from the bottom and slid down over half a second.
  tw->StepSeconds(0.55);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ch->_listToilet[static_cast<size_t>(i)]->name, "Toilet_" + std::to_string(i));
    EXPECT_NEAR(ch->_listToilet[static_cast<size_t>(i)]->transform->localPosition().y, ch->toiletHeight * i, 1e-3f);
  }
  EXPECT_NEAR(ch->objBob->localPosition().y, ch->toiletHeight * 2, 1e-3f);
  // The toilet knocked off stays on the course.
  EXPECT_EQ(bottom->transform->parent(), g->tfMoving.Get());
}

TEST_F(SurfTest, ATouchedToiletJoinsTheTopOfTheStack) {
  Game* g = Begin(2);
  ASSERT_NE(g, nullptr);
  engine::Collider* goal = Tagged("Goal");
  ASSERT_NE(goal, nullptr);
  ch->OnTriggerEnter(*goal);
  EXPECT_EQ(goal->gameObject->tag(), "Player");
  EXPECT_EQ(goal->gameObject->name, "Toilet_2");
  EXPECT_EQ(ch->Count(), 3);
  EXPECT_NEAR(goal->transform->localPosition().y, ch->toiletHeight * 2, 1e-4f);
  EXPECT_NEAR(ch->objBob->localPosition().y, ch->toiletHeight * 3, 1e-4f);
}

TEST_F(SurfTest, SteeringStopsAtTheLimitDriftsWhileTheFingerRestsAndStopsOnRelease) {
  Game* g = Begin(1);
  ASSERT_NE(g, nullptr);
  tw->PointerDown({360, 400});
  tw->Step();
  EXPECT_TRUE(g->hasStart);
  EXPECT_FALSE(g->objTutorial->activeSelf());
  tw->PointerMove({372, 400});  // past the drag threshold: marks the finger, no step
  tw->Step();
  EXPECT_EQ(RigX(g), 0.0f);
  tw->PointerMove({392, 400});  // 20 px right: 0.3 units a frame to the right
  tw->Step();
  EXPECT_NEAR(RigX(g), 0.3f, 1e-4f);
  tw->Step(4);  // the finger rests: the rig keeps drifting
  EXPECT_NEAR(RigX(g), 1.5f, 1e-4f);
  tw->Step(60);
  EXPECT_EQ(RigX(g), g->maxMove);  // never beyond the limit
  tw->PointerUp({392, 400});
  tw->Step();
  EXPECT_EQ(g->dragX, 0.0f);
  tw->PointerDown({392, 400});
  tw->Step();
  tw->PointerMove({380, 400});
  tw->Step();
  tw->PointerMove({200, 400});  // far to the left
  tw->Step(120);
  EXPECT_EQ(RigX(g), -g->maxMove);
  tw->PointerUp({200, 400});
  tw->Step();
  const float x = RigX(g);
  tw->PointerDown({360, 400}, 1);  // a second finger never steers
  tw->Step();
  tw->PointerMove({500, 400}, 1);
  tw->Step(10);
  EXPECT_EQ(RigX(g), x);
}

TEST_F(SurfTest, TheEndZoneDropsAToiletEveryHalfSecondThenWins) {
  Game* g = Begin(3);  // not started: the course stands, nothing else reaches the stack
  ASSERT_NE(g, nullptr);
  engine::Collider* end = Tagged("EndZone");
  ASSERT_NE(end, nullptr);
  ch->OnTriggerEnter(*end);
  ch->OnTriggerEnter(*end);  // once only
  EXPECT_TRUE(g->willWin);
  EXPECT_EQ(ch->Count(), 2);  // the first drop is at once
  tw->StepSeconds(0.51);
  EXPECT_EQ(ch->Count(), 1);
  tw->StepSeconds(0.5);
  EXPECT_EQ(ch->Count(), 0);
  tw->StepSeconds(0.4);
  EXPECT_FALSE(g->HasEnd());  // emptied, but the check comes half a second later
  tw->StepSeconds(0.15);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(SurfTest, LosingTheLastToiletAfterTheEndZoneStillWins) {
  Game* g = Begin(2);
  ASSERT_NE(g, nullptr);
  ch->OnTriggerEnter(*Tagged("EndZone"));
  Wall* wall = Brivolt::FindLiveObjectsOfType<Wall>().front();
  wall->OnTriggerEnter(*StackCollider(0));  // a wall takes the last one meanwhile
  EXPECT_EQ(ch->Count(), 0);
  tw->StepSeconds(1.0);
  EXPECT_TRUE(g->HasWon());
  EXPECT_FALSE(g->isLose);
}

TEST_F(SurfTest, TheLastToiletLostIsAFallAndTheEndZoneDuringItChangesNothing) {
  struct Case {
    bool endZoneDuringFall;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    Game* g = Begin(1);
    ASSERT_NE(g, nullptr);
    tw->Tap({360, 400});
    tw->Step(2);
    Wall* wall = Brivolt::FindLiveObjectsOfType<Wall>().front();
    wall->OnTriggerEnter(*StackCollider(0));
    EXPECT_TRUE(g->willWin);
    tw->StepSeconds(0.25);
    if (c.endZoneDuringFall) ch->OnTriggerEnter(*Tagged("EndZone"));  // the empty stack would win at once
    EXPECT_FALSE(g->HasEnd()) << c.endZoneDuringFall;
    EXPECT_FALSE(g->isLose);
    tw->StepSeconds(0.3);
    EXPECT_TRUE(g->isLose);
    EXPECT_TRUE(g->HasLost()) << c.endZoneDuringFall;
    const float z = g->tfMoving->position().z;
    tw->StepSeconds(0.5);
    EXPECT_EQ(g->tfMoving->position().z, z);  // the course has stopped
    EXPECT_NEAR(g->tfCharactor->localPosition().y, Game::FALL_HEIGHT, 1e-3f);
  }
}

TEST_F(SurfTest, ContentThatWouldBreakTheRunIsRejectedAtLoad) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"endZone": 300, "speed": 0})", "speed"},
      {R"({"endZone": 300, "maxMove": -1})", "maxMove"},
      {R"({"endZone": 300, "speedDrag": 0})", "speedDrag"},
      {R"({"endZone": 300, "toiletHeight": 0})", "toiletHeight"},
      {R"({"endZone": 300, "startToilets": 0})", "startToilets"},
      {R"({"toilets": [[0, 50]]})", "endZone"},
      {R"({"endZone": 300, "toilets": [[0, 50], [1]]})", "toilets"},
      {R"({"endZone": 300, "walls": [[0, 50, 4]]})", "walls"},
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("loolevels-surf-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "levels");
  engine::store::SetAssetDirectory(dir);
  for (const Case& c : cases) {
    std::ofstream(dir / "levels" / "SurfBad.json") << c.json;
    LooGames::LevelTunables::ClearRejections();
    SurfGame::BuildLevel("SurfBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("SurfBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
    Game* g = Brivolt::FindLiveObjectsOfType<Game>().back();
    EXPECT_GT(g->speed, 0.0f);
    EXPECT_GE(g->_char->Count(), 1);
    EXPECT_GT(g->_char->toiletHeight, 0.0f);
  }
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
  std::filesystem::remove_all(dir);
}

}  // namespace
