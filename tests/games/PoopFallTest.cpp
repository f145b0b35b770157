// The falling-poop catch controller: dragging and tilt, the catch test, misses, the drop order,
// the win, and each level won by its bot.
#include "GamesFixture.h"
#include "games/PoopFallGame/Game.h"
#include "games/PoopFallGame/HUD.h"
#include "games/PoopFallGame/Stack.h"
#include "games/PoopFallGame/StackItem.h"
#include "games/common/BotRunner.h"
#include "games/common/ViewHooks.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {

using PoopFallGame::Game;
using PoopFallGame::StackItem;
using State = PoopFallGame::Game::State;
using engine::Vector3;

// The tests start a level, send pointer events straight to the controller and place the falling
// item by hand, so that one call to the stack's check decides a catch or a miss. The first press
// starts the drops; before it there is no falling item to place. From there a catch leads to a
// score or the failure sequence, and a miss to the next item. The last tests leave the hand-made
// events and let a bot play whole levels.
class PoopFallTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "PoopFall_1") {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  static engine::PointerEventData At(float x) {
    engine::PointerEventData d;
    d.worldPosition = Vector3(x, 1, 1.1f);
    return d;
  }
  // Places the falling item so its bottom centre is at (x, y) in the item root.
  static void Put(StackItem* item, float x, float y) {
    // Move takes a shift, not a position, so the target is measured from the item's present
    // bounds: with min.x 1 and max.x 2, going to x = 0 is a shift of -1.5.
    item->Move({x - (item->min.x + item->max.x) * 0.5f, y - item->min.y});
  }
};

TEST_F(PoopFallTest, DragsOutsideAFallOnlyTrackThePointer) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto d0 = At(0.0f);
  g->OnPointerEnter(d0);
  auto d1 = At(1.0f);
  g->OnDrag(d1);  // IDLE: no item falls
  EXPECT_EQ(g->stack->offsetX, 0.0f);
  EXPECT_EQ(g->lastPos.x, 1.0f);
  auto down = At(1.0f);
  g->OnPointerDown(down);  // first press: the first item comes
  EXPECT_EQ(g->state, State::DROP_ITEM);
  auto d2 = At(1.5f);
  g->OnDrag(d2);
  // The offset is 1.5 less the 1.0 of the press. Had the drag made before the fall counted too, it
  // would be 1.5.
  EXPECT_FLOAT_EQ(g->stack->offsetX, 0.5f);  // no jump from the earlier drag
}

TEST_F(PoopFallTest, TinyDragsNeverTiltAndReleaseAlwaysAsksForUpright) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto down = At(0.0f);
  g->OnPointerDown(down);
  auto small = At(0.008f);
  g->OnDrag(small);
  EXPECT_EQ(g->direction(), 0);
  auto left = At(-0.5f);
  g->OnDrag(left);
  EXPECT_EQ(g->direction(), -1);
  auto up = At(-0.5f);
  g->OnPointerUpOrExit(up);
  EXPECT_EQ(g->direction(), 0);
  // The request for upright takes effect over time, so the tilt is read only after it has had half
  // a second to settle.
  tw->StepSeconds(0.5);
  EXPECT_FALSE(g->isChangeDirection);
  EXPECT_EQ(g->_currentdirection, 0);
}

TEST_F(PoopFallTest, TheToiletStopsAtItsRangeAndComesBackAtOnce) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto down = At(0.0f);
  g->OnPointerDown(down);
  auto far = At(10.0f);
  g->OnDrag(far);
  EXPECT_FLOAT_EQ(g->stack->offsetX, g->stack->offsetRange);
  // The pointer is followed to 10 although the toilet stopped at its range. Moving back by 0.5
  // therefore moves the toilet by 0.5 at once, with no excess to undo first.
  auto back = At(9.5f);
  g->OnDrag(back);
  EXPECT_FLOAT_EQ(g->stack->offsetX, g->stack->offsetRange - 0.5f);
}

TEST_F(PoopFallTest, AGrazingGoodItemIsPulledInUntilItLandsAndScores) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto down = At(0.0f);
  g->OnPointerDown(down);
  StackItem* item = g->FallingItem();
  ASSERT_NE(item, nullptr);
  item->SetMovementInfo(1.0f, 0.0f, 0.0f);
  StackItem* toilet = g->plate.Get();
  // Beside the toilet's right edge, a little below its top: side contact first.
  const float edge = toilet->max.x;
  // Puts the item's left edge 0.05 inside the toilet's right edge, with its bottom 0.3 below the
  // top.
  Put(item, edge + item->size.x * 0.5f - 0.05f, toilet->max.y - 0.3f);
  g->stack->CheckFallingItem(item);
  // The overlap of 0.05 is added once more as a pull, so the left edge goes from edge - 0.05 to
  // edge - 0.1.
  EXPECT_NEAR(item->min.x, edge - 0.1f, 1e-4f);  // drawn in by the overlap
  EXPECT_EQ(g->GetScore(), 0);
  // Stops at the first score; the limit of 120 frames turns an item that never lands into a
  // failure instead of an endless loop.
  for (int f = 0; f < 120 && g->GetScore() == 0; ++f) tw->Step();
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_NE(g->FallingItem(), item);  // the next one is on its way
}

TEST_F(PoopFallTest, FloorMissesCostNothingAndTheNextItemComes) {
  struct Case {
    bool harmful;
    State expected;
  } cases[] = {{true, State::DROP_ITEM}, {false, State::DROP_ITEM}};
  for (const Case& c : cases) {
    Game* g = Begin("PoopFall_2");
    ASSERT_NE(g, nullptr);
    auto down = At(0.0f);
    g->OnPointerDown(down);
    StackItem* item = g->FallingItem();
    // The flag is set by hand, so both outcomes are tested whatever the level would have dropped.
    item->isHarmful = c.harmful;
    auto far = At(-10.0f);
    g->OnDrag(far);  // toilet away to the left
    // Bottom at floor height, with the toilet dragged off to the other side: nothing can catch it.
    Put(item, 1.5f, 0.0f);
    const int index = g->itemIndex;
    g->stack->CheckFallingItem(item);
    EXPECT_EQ(g->state, c.expected);
    EXPECT_EQ(g->itemIndex, index + 1);
    EXPECT_EQ(g->GetScore(), 0);
    if (c.harmful)
      EXPECT_TRUE(item->IsDeleted());
    else
      EXPECT_NE(item->GetComponent<engine::Rigidbody>(), nullptr);  // falls away
  }
}

TEST_F(PoopFallTest, AHarmfulCatchRunsTheFailureSequenceThenPlayGoesOn) {
  Game* g = Begin("PoopFall_2");
  ASSERT_NE(g, nullptr);
  auto down = At(0.0f);
  g->OnPointerDown(down);
  StackItem* item = g->FallingItem();
  item->isHarmful = true;
  // Centred, with the bottom 0.05 under the toilet's top, so the next check is a catch from above.
  Put(item, 0.0f, g->plate->max.y - 0.05f);
  g->stack->CheckFallingItem(item);
  EXPECT_EQ(g->state, State::LOSE);
  EXPECT_FALSE(g->HasEnd());
  ASSERT_TRUE(tw->StepUntil([g] { return g->state == State::DROP_ITEM; }, 200));
  // This reads the absolute clock, so it measures the sequence only because no time is stepped
  // between the start and the catch. The value is 1.2 s plus one frame, give or take three frames
  // (0.05 s).
  EXPECT_NEAR(engine::Time::time(), 1.2f + 1.0f / 60, 3.0f / 60);
  EXPECT_EQ(g->GetScore(), 0);
}

TEST_F(PoopFallTest, TheToiletShakesAndShrinksWhenItCatchesSomethingHarmful) {
  Game* g = Begin("PoopFall_2");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->_animToilet);
  engine::Transform* model = g->_animToilet->transform;
  auto down = At(0.0f);
  g->OnPointerDown(down);
  StackItem* item = g->FallingItem();
  item->isHarmful = true;
  Put(item, 0.0f, g->plate->max.y - 0.05f);
  g->stack->CheckFallingItem(item);
  // The starting values are those of the model at rest, so only real movement can change them.
  float maxShake = 0, minScale = 1;
  for (int f = 0; f < 55; ++f) {  // most of the first second, before the model is hidden
    tw->Step();
    maxShake = std::max(maxShake, std::fabs(model->localPosition().x));
    minScale = std::min(minScale, model->localScale().y);
  }
  EXPECT_GT(maxShake, 0.05f);
  EXPECT_LT(minScale, 0.6f);
  ASSERT_TRUE(tw->StepUntil([g] { return g->state == State::DROP_ITEM; }, 200));
  // The state changes before the model is read, and this extra frame lets its pose catch up.
  tw->Step();
  EXPECT_NEAR(model->localScale().y, 1.0f, 1e-4f);  // back to full size for the next catch
  EXPECT_NEAR(model->localPosition().x, 0.0f, 1e-4f);
}

TEST_F(PoopFallTest, OnlyTheFirstPointerSteers) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto down = At(0.0f);
  g->OnPointerDown(down);
  ASSERT_EQ(g->state, State::DROP_ITEM);
  auto second = At(2.0f);
  // A different id is all that marks this as another finger.
  second.pointerId = 1;
  g->OnPointerDown(second);
  g->OnDrag(second);
  EXPECT_EQ(g->stack->offsetX, 0.0f);
  EXPECT_EQ(g->lastPos.x, 0.0f);
  g->OnPointerUpOrExit(second);  // the second finger lifts: the first still steers
  auto drag = At(0.5f);
  g->OnDrag(drag);
  // Measured from the first finger's press at 0. Had the second finger's 2.0 been recorded, the
  // result would be -1.5.
  EXPECT_FLOAT_EQ(g->stack->offsetX, 0.5f);
}

TEST_F(PoopFallTest, DropEntriesRepeatInOrder) {
  Game* g = Begin();  // three entries
  ASSERT_NE(g, nullptr);
  auto down = At(0.0f);
  g->OnPointerDown(down);
  std::vector<int> order{g->itemIndex};
  for (int k = 0; k < 4; ++k) {
    // Asks for the next item directly, without a catch or miss. After index 2, the last of three
    // entries, the count returns to 0.
    g->NotifyItenReset();
    order.push_back(g->itemIndex);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(PoopFallTest, TheLastPointSpawnsTheNextItemBeforeTheWin) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->CompleteScore = 1;
  auto down = At(0.0f);
  g->OnPointerDown(down);
  StackItem* first = g->FallingItem();
  Put(first, 0.0f, g->plate->max.y - 0.05f);
  g->stack->CheckFallingItem(first);
  // The score, the next item and the win all come from the one check above, so no frame is stepped
  // before looking.
  EXPECT_TRUE(g->HasWon());
  StackItem* next = g->FallingItem();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, first);
  const float y = next->min.y;
  tw->Step(30);
  EXPECT_EQ(next->min.y, y);  // frozen: updates stop at the win
}

TEST_F(PoopFallTest, TheHudTutorialGoesAtTheFirstPress) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->hud);
  ASSERT_TRUE(g->hud->Tuto);
  EXPECT_TRUE(g->hud->Tuto->activeSelf());
  auto down = At(0.0f);
  g->OnPointerDown(down);
  EXPECT_FALSE(g->hud->Tuto->activeSelf());
}

TEST_F(PoopFallTest, TheLevelEndTakesItsOwnHudWhateverIsOverIt) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->hud);
  // The reference turns false once its object is destroyed, which makes it usable for asking
  // whether the HUD is gone.
  engine::Ref<PoopFallGame::HUD> hud = g->hud;
  engine::GameObject* over = nullptr;
  // A second view with the same name goes on top, so closing by name or by topmost position would
  // take the wrong one.
  LooGames::ViewHooks::PushForeground(Game::HUD_VIEW, [&](engine::GameObject* v) { over = v; });
  ASSERT_NE(over, nullptr);
  engine::Ref<engine::GameObject> overRef = over;
  g->EndGame(false);
  tw->Step();
  EXPECT_FALSE(hud);
  EXPECT_TRUE(overRef);
}

class PoopFallLevels : public PoopFallTest, public testing::WithParamInterface<const char*> {};

TEST_P(PoopFallLevels, TheBotWinsTheLevel) {
  int harmfulCaught = 0;
  Game* game = nullptr;
  LooGames::BotRunResult r = LooGames::RunLevelWithBot(*tw, GetParam(), 6000, [&](int) {
    if (!game) {
      // The level is loaded inside the bot run, so the game is looked up from the frame callback
      // until it is found.
      auto found = Brivolt::FindLiveObjectsOfType<Game>();
      game = found.empty() ? nullptr : found.front();
    }
    // Adds one for each frame spent in the failure state, not for each catch, so a single harmful
    // catch gives a large number.
    if (game && game->state == State::LOSE) ++harmfulCaught;
  });
  EXPECT_TRUE(r.won) << GetParam() << " score " << r.score << " after " << r.frames << " frames";
  EXPECT_EQ(harmfulCaught, 0) << "frames spent in the failure sequence";
}

// Gives one separate test per level, so a failure names the level.
INSTANTIATE_TEST_SUITE_P(Levels, PoopFallLevels, testing::Values("PoopFall_1", "PoopFall_2", "PoopFall_3"));

}  // namespace
