// The hand drop: the first contact decides (the button in any case and anywhere in the name wins,
// anything else loses), a second tap does nothing, the gravity is the level's from begin to the
// win and the saved one after, and every level has a catch-all below the whole swing.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/WaterHandGame/Game.h"
#include "games/WaterHandGame/HandItem.h"
#include "games/WaterHandGame/HandSwing.h"
#include "games/WaterHandGame/Levels.h"
#include "games/common/BotRunner.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace {

using WaterHandGame::Game;
using WaterHandGame::HandItem;
using WaterHandGame::HandSwing;

class WaterHandTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "HandDrop_1") {
    engine::Physics::SetGravity({0, -9.81f, 0});
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  HandItem* Hand(Game* g) { return g->objHand->GetComponent<HandItem>(); }
  // Stops the swing with the hand at x and lets it fall.
  void DropAt(Game* g, float x) {
    engine::Transform* t = g->objHand->transform;
    g->_animHand->SetEnabled(false);
    t->SetPosition({x, t->position().y, 0});
    g->OnClickMe();
  }
  static bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 1e-4f; }
};

TEST_F(WaterHandTest, ButtonNamesInAnyCaseAnywhere) {
  struct Case {
    const char* name;
    bool button;
  } cases[] = {{"FlushButton", true}, {"BUTTON", true}, {"bigbuttonpad", true},
               {"TankLid", false},    {"Floor", false}, {"butt on", false}};
  for (const Case& c : cases) EXPECT_EQ(HandItem::IsButton(c.name), c.button) << c.name;
}

TEST_F(WaterHandTest, DropOnTheButtonWinsAndGivesTheGravityBack) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(Near(engine::Physics::gravity(), {0, -80, 0}));
  DropAt(g, g->objButtton->transform->position().x);
  for (int i = 0; i < 120 && !g->willWin; ++i) tw->Step();
  ASSERT_TRUE(g->willWin);
  EXPECT_TRUE(Near(engine::Physics::gravity(), {0, -9.81f, 0})) << "the win gives the gravity back at once";
  tw->StepSeconds(1.6);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(WaterHandTest, ALandingOnTheLidLosesEvenIfItSlidesOntoTheButton) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  HandItem* hand = Hand(g);
  engine::Collision lid;
  lid.otherName = "TankLid";
  engine::Collision button;
  button.otherName = "FlushButton";
  g->OnClickMe();
  hand->OnCollisionEnter(lid);
  hand->OnCollisionEnter(button);
  tw->StepSeconds(0.6);
  EXPECT_TRUE(g->HasLost());
  EXPECT_TRUE(Near(engine::Physics::gravity(), {0, -80, 0})) << "the loss keeps the level's gravity until the end";
  g->EndGame(false);
  EXPECT_TRUE(Near(engine::Physics::gravity(), {0, -9.81f, 0}));
}

TEST_F(WaterHandTest, ASecondTapChangesNothing) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->OnClickMe();
  auto* body = g->objHand->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  tw->Step(3);
  const engine::Vector3 v = body->velocity();
  g->OnClickMe();
  EXPECT_TRUE(Near(body->velocity(), v)) << "the second tap must not reset the fall";
  EXPECT_EQ(g->objHand->GetComponents<engine::Rigidbody>().size(), 1u);
}

TEST_F(WaterHandTest, GravityIsGivenBackOnlyWhereItWasSaved) {
  engine::Physics::SetGravity({0, -3, 0});
  Game* g = LoadLevel<Game>("HandDrop_1");
  ASSERT_NE(g, nullptr);
  g->EndGame(false);  // ended before it began: no saved gravity to give back
  EXPECT_TRUE(Near(engine::Physics::gravity(), {0, -3, 0}));
  g->BeginGame(false);
  engine::Object::Destroy(g->gameObject);
  tw->Step();
  EXPECT_TRUE(Near(engine::Physics::gravity(), {0, -3, 0})) << "the destruction gives the saved gravity back";
}

// A miss at either end of the swing lands on the catch-all and loses: no level waits for a skip.
TEST_F(WaterHandTest, EveryLevelLosesAMissAtEitherEndOfTheSwing) {
  for (const std::string& scene : WaterHandGame::Describe().scenes)
    for (float side : {-1.0f, 1.0f}) {
      Game* g = Begin(scene);
      ASSERT_NE(g, nullptr) << scene;
      const float x = g->_animHand->centre.x + side * g->_animHand->amplitude;
      DropAt(g, x);
      for (int i = 0; i < 600 && !g->HasEnd(); ++i) tw->Step();
      EXPECT_TRUE(g->HasLost()) << scene << " dropped at x = " << x;
    }
}

// Content that would leave the hand hanging (no swing, no fall, nothing under a miss) is refused
// with one line naming the member, and the level still builds with the fallback.
TEST_F(WaterHandTest, ContentThatWouldLeaveTheHandHangingIsRejectedAtLoad) {
  struct Case {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"speed": 0})", "speed"},       {R"({"swingWidth": -1})", "swingWidth"},
      {R"({"gravity": 5})", "gravity"},   {R"({"buttonWidth": 9})", "buttonWidth"},
      {R"({"buttonX": 2.5})", "buttonX"}, {R"({"floorWidth": 3})", "floorWidth"},
  };
  for (const Case& c : cases) {
    games_test::LevelContent content("HandDropBad", c.json);
    LooGames::LevelTunables::ClearRejections();
    WaterHandGame::BuildLevel("HandDropBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("HandDropBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
    Game* g = Brivolt::FindLiveObjectsOfType<Game>().back();
    EXPECT_LT(g->newGravity.y, 0.0f);
    EXPECT_GT(g->speed, 0.0f);
  }
}

}  // namespace
