// The catch-the-drops controller: the first tap starts the drops, the zone's edges, the templates'
// order, what a missed good or dirty thing sends, and one catch at a time between a grab and a
// catch decided elsewhere; drop lists rejected at load.
#include "ChannelCounter.h"
#include "GamesFixture.h"
#include "games/CatchThemGame/DropItems.h"
#include "games/CatchThemGame/Game.h"
#include "games/CatchThemGame/Levels.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {

using CatchThemGame::Game;
using engine::GameObject;

class CatchThemTest : public games_test::GamesTest {
 protected:
  Game* Begin(std::vector<std::string> drops) {
    tw->SetFrameSeconds(0.01);
    Game* g = LoadLevel<Game>("CatchThem_1");
    if (!g) return nullptr;
    g->objDrops = std::move(drops);
    g->ScoreEvent = score.channel;
    g->WrongEvent = wrong.channel;
    g->CompleteScore = 3;
    g->BeginGame(false);
    return g;
  }
  // Starts the drops and waits for the next thing to come out of the chute.
  GameObject* NextDrop(Game* g) {
    GameObject* before = g->DropItem.Get();
    tw->StepUntil([g, before] { return g->DropItem && g->DropItem.Get() != before; }, 2000);
    return g->DropItem.Get();
  }
  // Holds the falling thing at a height (its body kept still), so a grab's outcome is fixed.
  void HoldAt(GameObject* thing, float y) {
    if (auto* body = thing->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    thing->transform->SetPosition({0, y, 0});
  }
  games_test::ScoreCounter score;
  games_test::WrongCounter wrong;
};

TEST_F(CatchThemTest, TheZoneHoldsBothEdges) {
  Game* g = Begin({"CatchThem/Paper"});
  ASSERT_NE(g, nullptr);
  g->OnTapMe();
  GameObject* thing = NextDrop(g);
  ASSERT_NE(thing, nullptr);
  const struct {
    float y;
    bool catchable;
  } cases[] = {{7.2f, true}, {11.0f, true}, {9.0f, true}, {7.19f, false}, {11.01f, false}};
  for (const auto& c : cases) {
    HoldAt(thing, c.y);
    EXPECT_EQ(g->IsCatchable(), c.catchable) << c.y;
  }
}

TEST_F(CatchThemTest, TemplatesRepeatInOrderAndOnlyAMissedGoodThingMakesAMessAndAWrong) {
  Game* g = Begin({"CatchThem/Paper", "CatchThem/Poop", "CatchThem/Soap"});
  ASSERT_NE(g, nullptr);
  g->OnTapMe();
  std::vector<bool> dirty;
  std::vector<int> wrongs;
  for (int i = 0; i < 4; ++i) {
    GameObject* thing = NextDrop(g);
    ASSERT_NE(thing, nullptr);
    dirty.push_back(g->IsDirty(thing));
    tw->StepSeconds(3.6);  // falls past, then the 0.5 s after
    wrongs.push_back(wrong.raised);
  }
  EXPECT_EQ(dirty, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(wrongs, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(score.raised, 0);
  EXPECT_FALSE(g->HasEnd());
}

TEST_F(CatchThemTest, AGrabAndACatchFromElsewhereTakeTurnsAndScoreOnce) {
  Game* g = Begin({"CatchThem/Paper"});
  ASSERT_NE(g, nullptr);
  g->OnCorrect();  // before play: nothing to catch
  EXPECT_FALSE(g->isCorrect);
  g->OnTapMe();
  GameObject* thing = NextDrop(g);
  HoldAt(thing, 9);
  g->OnTapMe();  // grab: caught
  EXPECT_TRUE(g->isHandAction);
  g->OnCorrect();  // while the grab holds it: ignored
  EXPECT_FALSE(g->isCorrect);
  EXPECT_EQ(score.raised, 1);
  EXPECT_EQ(thing->transform->parent(), g->tfHand.Get());
  tw->StepSeconds(1.05);
  EXPECT_FALSE(g->isHandAction);

  thing = NextDrop(g);
  HoldAt(thing, 9);
  g->OnCorrect();
  EXPECT_TRUE(g->isCorrect);
  g->OnTapMe();  // while the other catch holds it: ignored
  EXPECT_FALSE(g->isHandAction);
  EXPECT_EQ(score.raised, 2);
  tw->StepSeconds(1.05);
  EXPECT_FALSE(g->isCorrect);

  thing = NextDrop(g);
  HoldAt(thing, 9);
  g->OnTapMe();
  EXPECT_EQ(score.raised, 3);
  tw->StepSeconds(1.05);
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(thing->transform->parent(), g->tfHand.Get());  // the winning catch stays in the hand
}

TEST_F(CatchThemTest, ADirtyCatchSplashesScoresNothingAndAMissWaitsForTheThingToLeave) {
  Game* g = Begin({"CatchThem/Poop", "CatchThem/Paper"});
  ASSERT_NE(g, nullptr);
  g->OnTapMe();
  GameObject* poop = NextDrop(g);
  HoldAt(poop, 8);
  g->OnTapMe();
  tw->StepSeconds(0.35);
  EXPECT_FALSE(poop->GetComponent<CatchThemGame::PoopItem>()->objDisplay->activeSelf());
  tw->StepSeconds(0.5);
  EXPECT_FALSE(g->isHandAction);
  EXPECT_EQ(score.raised, 0);

  GameObject* paper = NextDrop(g);
  HoldAt(paper, 12);  // above the zone but close: the grab misses and waits
  g->OnTapMe();
  tw->StepSeconds(2.0);
  EXPECT_TRUE(g->isHandAction);
  HoldAt(paper, 12.2f);  // well away
  tw->StepSeconds(0.75);
  EXPECT_FALSE(g->isHandAction);
  EXPECT_EQ(score.raised, 0);
}

TEST_F(CatchThemTest, DropListsThatCannotBePlayedAreRejected) {
  const struct {
    const char* json;
    size_t kept;
  } cases[] = {
      {R"({})", 1},
      {R"({"drops": []})", 1},
      {R"({"drops": ["Paper", "Brick"]})", 1},
      {R"({"drops": ["Poop", "Germ"]})", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const std::vector<std::string> drops = CatchThemGame::ReadDrops(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    ASSERT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(": drops: "), std::string::npos);
    EXPECT_EQ(drops.size(), c.kept);
  }
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
