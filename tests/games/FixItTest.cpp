// The repair levels: one tap decides, later taps and taps before the start do nothing, every
// level's right tool wins and a wrong one loses, optional references may be missing (the camera
// shake among them), parts snap in once, and rows that could never be won are rejected at load.
#include "GamesFixture.h"
#include "framework/behaviours/CameraShake.h"
#include "games/FixItGame/Game.h"
#include "games/FixItGame/Items.h"
#include "games/FixItGame/Levels.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace {

using FixItGame::ButtonClickItem;
using FixItGame::ButtonSpec;
using FixItGame::Game;

class FixItTest : public games_test::GamesTest {
 protected:
  // With begin false the level is loaded but not started, for tests of taps that come too early.
  // The frame length is set before the load, so the level runs at 0.02 s from its first frame.
  Game* Load(int level, bool begin = true) {
    tw->SetFrameSeconds(0.02);
    Game* g = LoadLevel<Game>("FixIt_" + std::to_string(level));
    if (g && begin) g->BeginGame(false);
    return g;
  }
  // Gives the first button with the wanted flag, or null if the level has none; which of several
  // wrong tools comes back does not matter to the tests.
  static ButtonClickItem* Button(Game* g, bool correct) {
    for (auto* b : Brivolt::FindLiveObjectsOfType<ButtonClickItem>())
      if (b->isCorrect == correct) return b;
    return nullptr;
  }
  // Steps until the level ends, at most `seconds`; the seconds it took.
  double RunToEnd(Game* g, double seconds) {
    // The end is looked for before each 0.1 s step, so a level already over returns 0. Running out
    // of time is not reported, so callers have to check the outcome themselves.
    double t = 0;
    while (!g->HasEnd() && t < seconds) {
      tw->StepSeconds(0.1);
      t += 0.1;
    }
    return t;
  }
};

TEST_F(FixItTest, EveryRepairIsWonByTheRightToolAndLostByAWrongOne) {
  for (int level = 1; level <= 7; ++level) {
    for (bool correct : {true, false}) {
      SCOPED_TRACE(testing::Message() << "FixIt_" << level << (correct ? " right" : " wrong"));
      // Every round loads the level afresh, since a tap uses it up. Pointers from the round before
      // must not be used after this.
      Game* g = Load(level);
      ASSERT_NE(g, nullptr);
      ButtonClickItem* b = Button(g, correct);
      ASSERT_NE(b, nullptr);
      b->OnClickMe();
      // Nothing is stepped between the tap and these checks: the choice, the item's new parent and
      // the hidden row all have to be in place when OnClickMe returns.
      EXPECT_TRUE(g->GetisClicked());
      EXPECT_EQ(g->objChooseItem.Get(), b->objItem.Get());
      // The toilet's sequence places the item under its own anchors at once.
      if (level != 6) EXPECT_EQ(b->objItem->transform->parent(), g->tffFixedItems.Get());
      EXPECT_FALSE(g->objButtons->activeSelf());
      RunToEnd(g, 20);
      EXPECT_TRUE(g->HasEnd());
      EXPECT_EQ(g->HasWon(), correct);
      EXPECT_TRUE(g->IsComplete());
    }
  }
}

TEST_F(FixItTest, OnlyTheFirstTapCountsAndNoneBeforeTheStart) {
  Game* g = Load(3, false);
  ASSERT_NE(g, nullptr);
  ButtonClickItem* right = Button(g, true);
  ButtonClickItem* wrong = Button(g, false);
  // If this early tap were remembered, the first real tap below would be refused.
  wrong->OnClickMe();  // not begun: no controller yet
  EXPECT_FALSE(g->GetisClicked());
  g->BeginGame(false);
  wrong->OnClickMe();
  right->OnClickMe();
  wrong->OnClickMe();
  // Four taps, one pulse: neither the one before the start nor the two late ones may be felt.
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 1);
  EXPECT_EQ(g->objChooseItem.Get(), wrong->objItem.Get());
  // The right tool was tapped second, so its item must not have been moved to the repair.
  EXPECT_NE(right->objItem->transform->parent(), g->tffFixedItems.Get());
  RunToEnd(g, 20);
  EXPECT_TRUE(g->HasLost());
}

TEST_F(FixItTest, OptionalReferencesMayBeMissing) {
  struct Case {
    bool buttons, shake;
  } cases[] = {{false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " shake " << c.shake);
    Game* g = Load(2);
    ASSERT_NE(g, nullptr);
    // Kept aside because the controller's reference may be cleared below, and the row itself still
    // has to be looked at afterwards.
    engine::GameObject* row = g->objButtons.Get();
    engine::Camera* cam = engine::Camera::main();
    const float y = cam->transform->position().y;
    // References are cleared after the start and before the tap, so it is the tap's own sequence
    // that has to cope. The fixed items and the animation controller are missing in all three
    // cases.
    if (!c.buttons) g->objButtons = nullptr;
    if (!c.shake) g->cameraShake = nullptr;
    g->tffFixedItems = nullptr;
    g->_animController = nullptr;
    Button(g, true)->OnClickMe();
    tw->StepSeconds(1.2);
    // Without the reference nothing can hide the row, so it stays visible.
    EXPECT_EQ(row->activeSelf(), !c.buttons);
    // The camera rises by 2 only when both the row and the shake are there; with either missing it
    // has to stay at its height. The 0.3 leaves room for shaking.
    EXPECT_NEAR(cam->transform->position().y, y + (c.buttons && c.shake ? 2.0f : 0.0f), 0.3f);
    RunToEnd(g, 20);
    EXPECT_TRUE(g->HasWon());
  }
}

TEST_F(FixItTest, PartsSnapIntoPlaceOnce) {
  Game* g = Load(1);
  ASSERT_NE(g, nullptr);
  auto parts = g->tffFixedItems->gameObject->GetComponentsInChildren<FixItGame::PositionItem>(false);
  ASSERT_FALSE(parts.empty());
  FixItGame::PositionItem* part = parts.front();
  const engine::Vector3 start = part->transform->localPosition();
  g->OnMovingCorrectItem(0.5f);
  // 0.1 s longer than the move, so the part has arrived when it is compared.
  tw->StepSeconds(0.6);
  EXPECT_NEAR(engine::Vector3::Distance(part->transform->localPosition(), part->correctPos), 0.0f, 1e-3f);
  // Puts the part back by hand, so that a second snap would show. The same call again has to leave
  // it there.
  part->transform->SetLocalPosition(start);
  g->OnMovingCorrectItem(0.5f);
  tw->StepSeconds(0.6);
  EXPECT_NEAR(engine::Vector3::Distance(part->transform->localPosition(), start), 0.0f, 1e-3f);
}

TEST_F(FixItTest, RowsThatCouldNeverBeWonAreRejected) {
  // Two entries long, so a kept count of 2 below means the fallback was taken, while 1 means the
  // good row of the content survived without the bad one.
  const std::vector<ButtonSpec> fallback = {{"a", true}, {"b", false}};
  struct Case {
    const char* json;
    const char* member;
    size_t kept;
  } cases[] = {
      {R"({"buttons": [{"item": "x", "correct": true}, {"correct": false}]})", "buttons[1]", 1},
      {R"({"buttons": [{"item": "x"}, {"item": "y"}]})", "buttons", 2},
      {R"({"buttons": []})", "buttons", 2},
      {R"({"buttons": [{"item": "", "correct": true}]})", "buttons[0]", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const auto row = FixItGame::ReadButtons(LooGames::LevelTunables(nlohmann::json::parse(c.json)), fallback);
    // At least one and not exactly one: dropping the only row can leave an empty list, which may
    // be reported as well. The first line has to name the cause.
    ASSERT_GE(LooGames::LevelTunables::Rejections().size(), 1u);
    // The colons on both sides make the match exact, so "buttons" does not pass for "buttons[1]".
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    EXPECT_EQ(row.size(), c.kept);
    // Whatever was rejected, the row handed to the level must have a right tool, or the level
    // could not be won.
    bool anyCorrect = false;
    for (const ButtonSpec& b : row) anyCorrect = anyCorrect || b.correct;
    EXPECT_TRUE(anyCorrect);
  }
  // The rejections are static and outlive the test, so the last case's lines are removed here.
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
