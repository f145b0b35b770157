// The intestine choice: the first tap alone counts (later ones only hide the hint), the result
// follows the move by the sink and the half-second wait, a wrong food wilts when its move is done,
// a path of no length ends at once instead of never, a choice without a mover is rejected at
// load, an edited path is followed from the nearest point, and the mover's path subscription
// goes with it.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/IntestineGame/ClickItem.h"
#include "games/IntestineGame/Game.h"
#include "games/IntestineGame/MovingItem.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"

namespace {

using IntestineGame::ClickItem;
using IntestineGame::Game;
using IntestineGame::MovingItem;

// Two straight tubes of length 10: a right apple on the left, a wrong chilli on the right.
const char* const TWO_TUBES = R"({"speed": 5, "choices": [
  {"food": "apple", "correct": true, "path": [[-1, 2], [-1, -1], [-1, -5], [-1, -8]]},
  {"food": "chilli", "correct": false, "path": [[1, 2], [1, -1], [1, -5], [1, -8]]}]})";

class IntestineTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& json) {
    content.reset();  // the old content's folder goes before the new one is written
    content = std::make_unique<games_test::LevelContent>("Intestine_1", json);
    LooGames::LevelTunables::ClearRejections();
    Game* g = LoadLevel<Game>("Intestine_1");
    if (g) g->BeginGame(false);
    return g;
  }
  ClickItem* Choice(Game& g, bool correct) {
    for (auto& ref : g.gameItems)
      if (auto* c = dynamic_cast<ClickItem*>(ref.Get()); c && c->isCorrect == correct) return c;
    return nullptr;
  }
  void TearDown() override {
    content.reset();
    LooGames::LevelTunables::ClearRejections();
    GamesTest::TearDown();
  }
  std::unique_ptr<games_test::LevelContent> content;
};

TEST_F(IntestineTest, OnlyTheFirstTapCountsAndLaterOnesOnlyHideTheHint) {
  Game* g = Begin(TWO_TUBES);
  ASSERT_NE(g, nullptr);
  ClickItem* right = Choice(*g, true);
  ClickItem* wrong = Choice(*g, false);
  ASSERT_TRUE(right && wrong);
  engine::PointerEventData second;
  second.pointerId = 1;
  wrong->OnPointerDown(second);  // not the primary pointer: nothing
  EXPECT_FALSE(g->isClick);
  EXPECT_TRUE(g->objTutorial->activeSelf());

  wrong->OnClickMe();
  EXPECT_FALSE(g->objTutorial->activeSelf());
  g->objTutorial->SetActive(true);
  right->OnClickMe();
  EXPECT_FALSE(g->objTutorial->activeSelf());  // hidden again by the late tap
  EXPECT_TRUE(wrong->isClick);
  EXPECT_FALSE(right->isClick);
  EXPECT_TRUE(wrong->_movingPath->isMoving);
  EXPECT_FALSE(right->_movingPath->isMoving);
}

TEST_F(IntestineTest, AWrongFoodLosesAfterTheMoveTheSinkAndHalfASecondAndWiltsWithTheSink) {
  Game* g = Begin(TWO_TUBES);
  ASSERT_NE(g, nullptr);
  ClickItem* wrong = Choice(*g, false);
  MovingItem* mover = wrong->_movingPath.Get();
  EXPECT_NEAR(mover->pathCreator->path().length(), 10.0f, 1e-3f);
  wrong->OnClickMe();
  // 10 units at 5 per second: 2 s to the end, then 0.5 s wait and 0.5 s sink, then 0.5 s.
  tw->StepSeconds(1.95);
  EXPECT_FALSE(mover->HasArrived());
  tw->StepSeconds(0.1);
  EXPECT_TRUE(mover->HasArrived());
  EXPECT_NEAR(mover->transform->position().y, -8.0f, 1e-3f);  // stopped at the end
  tw->StepSeconds(0.9);
  EXPECT_FALSE(g->isMoveDone);
  EXPECT_FALSE(wrong->isComplete);
  tw->StepSeconds(0.15);
  EXPECT_TRUE(g->isMoveDone);
  EXPECT_TRUE(wrong->isComplete);  // the wilt plays as the explosion sounds
  EXPECT_FALSE(g->HasEnd());
  tw->StepSeconds(0.55);
  EXPECT_TRUE(g->HasLost());
}

TEST_F(IntestineTest, APathOfNoLengthSinksAtOnceInsteadOfWaitingForEver) {
  Game* g = Begin(R"({"choices": [
    {"food": "apple", "correct": true, "path": [[0, 0], [0, 0], [0, 0], [0, 0]]},
    {"food": "chilli", "correct": false, "path": [[1, 2], [1, -1], [1, -5], [1, -8]]}]})");
  ASSERT_NE(g, nullptr);
  ClickItem* right = Choice(*g, true);
  EXPECT_EQ(right->_movingPath->pathCreator->path().length(), 0.0f);
  right->OnClickMe();
  tw->Step(2);
  EXPECT_TRUE(right->_movingPath->HasArrived());
  tw->StepSeconds(1.55);  // sink delay, sink, result wait
  EXPECT_TRUE(g->HasWon());
}

TEST_F(IntestineTest, ContentThatCannotEndIsRejectedAtLoadAndStillPlays) {
  struct Case {
    const char* json;
    size_t rejections;
  };
  const Case cases[] = {
      // a choice with no mover path, one with a broken one (not 3n + 1 points)
      {R"({"choices": [{"food": "apple", "correct": true},
                      {"food": "chilli", "path": [[1, 2], [1, 0], [1, -3]]}]})", 2},
      {R"({"choices": []})", 1},  // nothing to choose
      {R"({"choices": [{"food": "apple", "path": [[-1, 2], [-1, 0], [-1, -2], [-1, -3]]},
                      {"food": "soap", "path": [[1, 2], [1, 0], [1, -2], [1, -3]]}]})", 1},  // none is right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Game* g = Begin(c.json);
    ASSERT_NE(g, nullptr);
    const auto& lines = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(lines.size(), c.rejections);
    for (const std::string& line : lines) EXPECT_NE(line.find("Intestine_1.json: choices: "), std::string::npos) << line;
    ClickItem* right = Choice(*g, true);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(right->_movingPath.Get(), nullptr);
    right->OnClickMe();
    EXPECT_TRUE(tw->StepUntil([&] { return g->HasEnd(); }, 600));
    EXPECT_TRUE(g->HasWon());
  }
}

TEST_F(IntestineTest, AnEditedPathIsFollowedFromItsNearestPointAndTheSubscriptionGoesWithTheMover) {
  Game* g = Begin(TWO_TUBES);
  ASSERT_NE(g, nullptr);
  ClickItem* right = Choice(*g, true);
  MovingItem* mover = right->_movingPath.Get();
  engine::paths::PathCreator* tube = mover->pathCreator.Get();
  right->OnClickMe();
  tw->StepSeconds(1.0);  // about 5 units down
  // The tube is lengthened upwards by 4: the mover is now about 9 units along it.
  tube->MovePoint(0, {-1, 6, tube->GetPoint(0).z});
  tube->MovePoint(1, {-1, 2, tube->GetPoint(1).z});
  tube->TriggerPathUpdate();
  EXPECT_NEAR(mover->distanceTravelled, 9.0f, 0.2f);
  const int listeners = tube->subscriberCount();
  engine::Object::Destroy(mover->gameObject);
  tw->Step();
  EXPECT_EQ(tube->subscriberCount(), listeners - 1);
  tube->TriggerPathUpdate();  // nobody left to call on the mover's behalf
}

}  // namespace
