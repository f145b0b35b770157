// The shuffled doors controller: the shuffle's timing and swaps, when taps count, the pick's
// outcome and its timing, and swap lists that are rejected at load.
#include "GamesFixture.h"
#include "games/MemoryGame/DoorItem.h"
#include "games/MemoryGame/Game.h"
#include "games/MemoryGame/Levels.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"

namespace {

using MemoryGame::DoorItem;
using MemoryGame::Game;
using MemoryGame::RotateData;
using engine::Vector3;

class MemoryTest : public games_test::GamesTest {
 protected:
  // The swaps are put in between the load and BeginGame, so the shuffle plays this list and not
  // the level's own. Frames of 0.01 s let the tests check times to a few hundredths.
  Game* Begin(const std::vector<RotateData>& swaps) {
    tw->SetFrameSeconds(0.01);
    Game* g = LoadLevel<Game>("Memory_1");
    if (!g) return nullptr;
    g->LevelData = swaps;
    g->BeginGame(false);
    return g;
  }
  // The index is the door's slot in listPos, the numbering the tests use for pos1 and pos2; it
  // says nothing about where the door stands after a swap.
  DoorItem* Door(Game* g, int i) { return g->listPos[static_cast<size_t>(i)].Get(); }
  DoorItem* BobDoor(Game* g) {
    for (auto& d : g->listPos)
      if (d->hasBob) return d.Get();
    return nullptr;
  }
  DoorItem* FreeDoor(Game* g) {
    for (auto& d : g->listPos)
      if (!d->hasBob) return d.Get();
    return nullptr;
  }
};

TEST_F(MemoryTest, ThePickOpensWhenTheShuffleIsOverAndNotBefore) {
  // No swap at all, one swap, and a mix that ends with a door swapped with itself.
  const std::vector<std::vector<RotateData>> lists = {{}, {{0, 1, 0.5f}}, {{0, 2, 0.3f}, {2, 1, 0.6f}, {1, 1, 0.4f}}};
  for (const auto& swaps : lists) {
    SCOPED_TRACE(swaps.size());
    Game* g = Begin(swaps);
    ASSERT_NE(g, nullptr);
    float total = 1.8f;
    // Each swap costs its turn and a 0.1 s pause on top of a fixed 1.8 s: the single swap makes
    // 1.8 + 0.5 + 0.1 = 2.4 s, the three make 3.4 s.
    for (const RotateData& r : swaps) total += r.timeRotate + 0.1f;
    EXPECT_FLOAT_EQ(g->ShuffleSeconds(), total);
    // Stops 0.03 s before the end; the 0.05 s step below lands 0.02 s after it, so the moment taps
    // open is caught from both sides.
    tw->StepSeconds(total - 0.03);
    EXPECT_FALSE(g->IsCantap());
    DoorItem* free = FreeDoor(g);
    free->OnClickMe();  // during the final turn: nothing
    // A tap that comes too early must not use up the door, or it could not be picked later.
    EXPECT_TRUE(free->canTap);
    EXPECT_TRUE(g->objTut->activeSelf());
    tw->StepSeconds(0.05);
    EXPECT_TRUE(g->IsCantap());
    EXPECT_FALSE(g->objTut->activeSelf());
    // However many swaps were played, all doors have to end up facing the same way, or a turned
    // one would give itself away.
    for (auto& d : g->listPos) EXPECT_NEAR(d->transform->eulerAngles().y, 180.0f, 0.5f);
  }
}

TEST_F(MemoryTest, ASwapTradesPlacesAndASelfSwapTurnsInPlace) {
  Game* g = Begin({{0, 2, 0.5f}, {1, 1, 0.5f}});
  ASSERT_NE(g, nullptr);
  // Taken before any time passes, so these are the places before the shuffle.
  const Vector3 p0 = Door(g, 0)->transform->position(), p1 = Door(g, 1)->transform->position(),
                p2 = Door(g, 2)->transform->position();
  // 1.3 s go by before the first swap, then 0.5 s of turning and the 0.1 s pause; 0.02 s is
  // margin.
  tw->StepSeconds(0.5 + 0.8 + 0.6 + 0.02);  // the first swap and its 0.1 s pause
  EXPECT_NEAR(Vector3::Distance(Door(g, 0)->transform->position(), p2), 0.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(Door(g, 2)->transform->position(), p0), 0.0f, 1e-3f);
  EXPECT_EQ(Door(g, 0)->transform->parent(), g->tfPorta.Get());
  tw->StepSeconds(0.6);
  // A door swapped with itself has to come back to its own place, with its turn finished at 180
  // degrees.
  EXPECT_NEAR(Vector3::Distance(Door(g, 1)->transform->position(), p1), 0.0f, 1e-3f);
  EXPECT_NEAR(Door(g, 1)->transform->eulerAngles().y, 180.0f, 0.5f);
}

TEST_F(MemoryTest, OnlyTheFirstPickCountsAndDecidesAfterOnePointTwoSeconds) {
  struct Case {
    // Bob's door loses and a door without him wins.
    bool pickBob;
    bool won;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickBob);
    Game* g = Begin({});
    // With no swaps this is the fixed 1.8 s and a margin of two frames, so the pick below is
    // accepted.
    tw->StepSeconds(g->ShuffleSeconds() + 0.02);
    DoorItem* pick = c.pickBob ? BobDoor(g) : FreeDoor(g);
    DoorItem* other = c.pickBob ? FreeDoor(g) : BobDoor(g);
    pick->OnClickMe();
    other->OnClickMe();  // too late: the pick is made
    EXPECT_FALSE(pick->canTap);
    // The refused door keeps canTap, which shows that its tap was turned away and not merely
    // outvoted.
    EXPECT_TRUE(other->canTap);
    // 1.15 s and then 1.25 s after the pick, on either side of the 1.2 s at which it is decided.
    tw->StepSeconds(1.15);
    EXPECT_FALSE(g->HasEnd());
    tw->StepSeconds(0.1);
    EXPECT_TRUE(g->HasEnd());
    EXPECT_EQ(g->HasWon(), c.won);
    if (c.won) {
      // After a win Bob stands at the picked door; his height is left out of the comparison.
      const Vector3 bob = g->objBob->transform->position(), door = pick->transform->position();
      EXPECT_NEAR(bob.x, door.x, 1e-3f);
      EXPECT_NEAR(bob.z, door.z, 1e-3f);
    }
  }
}

TEST_F(MemoryTest, SwapsOutsideTheRowAreRejectedAndLeftOut) {
  // Slots count from 0, so with three doors a 3 is already outside, for a swap as for bobDoor. A
  // negative turn time drops its swap too, and a bad row does not take the good ones with it.
  struct Case {
    const char* json;
    const char* member;
    size_t swapsKept;
  } cases[] = {
      {R"({"doors": 3, "swaps": [{"pos1": 0, "pos2": 3}, {"pos1": 1, "pos2": 2}]})", "swaps[0]", 1},
      {R"({"doors": 3, "swaps": [{"pos1": -1, "pos2": 0}]})", "swaps[0]", 0},
      {R"({"doors": 4, "swaps": [{"pos1": 0, "pos2": 1}, {"pos1": 2, "pos2": 1, "timeRotate": -1}]})", "swaps[1]", 1},
      {R"({"doors": 3, "swaps": {"pos1": 0}})", "swaps", 0},
      {R"({"doors": 1})", "doors", 0},
      {R"({"doors": 3, "bobDoor": 3})", "bobDoor", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LooGames::LevelTunables::ClearRejections();
    const MemoryGame::DoorsLayout layout = MemoryGame::ReadDoors(LooGames::LevelTunables(nlohmann::json::parse(c.json)));
    // Exactly one line per case: a single mistake must not set off further rejections.
    ASSERT_EQ(LooGames::LevelTunables::Rejections().size(), 1u);
    EXPECT_NE(LooGames::LevelTunables::Rejections().front().find(std::string(": ") + c.member + ": "), std::string::npos)
        << LooGames::LevelTunables::Rejections().front();
    EXPECT_EQ(layout.swaps.size(), c.swapsKept);
    // Even when the door count or Bob's slot was rejected, the layout has to be playable: at least
    // two doors, and Bob behind one of them.
    EXPECT_GE(layout.doors, 2);
    EXPECT_LT(layout.bobDoor, layout.doors);
  }
  LooGames::LevelTunables::ClearRejections();
}

}  // namespace
