// The germ finder: lethal time kept across visits to the glass, the drag that turns the rig and
// its limits, the machine's bar and its list, the win half a second after the last germ, and
// lethal times of zero rejected at load.
#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/FindGermGame/Game.h"
#include "games/FindGermGame/Items.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/Collider.h"

namespace {

using engine::Vector3;
using FindGermGame::Game;
using FindGermGame::GermItem;
using FindGermGame::Machine;

// The two collider pointers are raw and belong to the level that Begin loaded last, so they are
// only good until the next load; Begin looks them up again each time.
class FindGermTest : public games_test::GamesTest {
 protected:
  // Returns null before the colliders are looked up, so a test has to assert on the result before
  // it uses glass or scanner. One frame runs after BeginGame, so the tests see a level already
  // under way.
  Game* Begin() {
    Game* g = LoadLevel<Game>("FindGerm_1");
    if (!g) return nullptr;
    g->BeginGame(false);
    tw->Step();
    glass = engine::GameObject::Find("MagnifyingGlass")->GetComponent<engine::Collider>();
    scanner = engine::GameObject::Find("Scanner")->GetComponent<engine::Collider>();
    return g;
  }
  static std::vector<GermItem*> Germs() { return Brivolt::FindLiveObjectsOfType<GermItem>(); }
  // Calls OnDrag directly instead of going through the event system, so each call is exactly one
  // drag event. Only the pointer id and the world position are filled in.
  static void DragTo(Game* g, float x, float y, int pointer = 0) {
    engine::PointerEventData d;
    d.pointerId = pointer;
    d.worldPosition = Vector3(x, y, 2.0f);
    g->OnDrag(d);
  }
  engine::Collider* glass = nullptr;
  engine::Collider* scanner = nullptr;
};

TEST_F(FindGermTest, TimeInsideTheGlassIsKeptWhileOutside) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  GermItem* germ = Germs().front();
  germ->OnTriggerEnter(*glass);
  EXPECT_TRUE(germ->GetIsCheck());
  tw->StepSeconds(0.6);
  germ->OnTriggerExit(*glass);
  // The percentage drops to zero outside the glass while currentTime keeps its 0.6 s, so the two
  // must not be merged into one value.
  EXPECT_FLOAT_EQ(germ->OnGetPercent(), 0.0f);
  // A second outside would be enough to kill the germ if this time counted.
  tw->StepSeconds(1.0);
  EXPECT_NEAR(germ->currentTime, 0.6f, 0.02f);
  germ->OnTriggerEnter(*glass);
  // 0.6 s and 0.35 s make 0.95 s, just short of the lethal 1 s; the 0.1 s step further down takes
  // it to 1.05 s.
  tw->StepSeconds(0.35);
  EXPECT_FALSE(germ->isDeath);
  // A germ that dies is taken away within the step: look at it through a reference.
  const engine::Ref<GermItem> dying = germ;
  tw->StepSeconds(0.1);
  EXPECT_TRUE(!dying || dying->isDeath);
  EXPECT_EQ(g->GetScore(), 1);
}

TEST_F(FindGermTest, DraggingTurnsTheRigFromTheSecondEventWithinItsLimits) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  engine::Transform* rig = g->tfVirusCamera.Get();
  DragTo(g, 0, 0);
  EXPECT_NEAR(rig->localEulerAngles().y, 0.0f, 1e-3f);  // the first event only takes the point
  DragTo(g, 0.4f, 0);
  EXPECT_NEAR(rig->localEulerAngles().y, 2.0f, 1e-3f);  // 5 degrees per unit
  DragTo(g, 0.4f, -0.2f);
  EXPECT_NEAR(rig->localEulerAngles().x, 1.0f, 1e-3f);
  // 9.8 units down would be 49 degrees more, well past the limit, so the pitch has to stop at
  // minY.
  DragTo(g, 0.4f, -10);
  EXPECT_NEAR(rig->localEulerAngles().x, g->minY, 1e-3f);
  DragTo(g, 0.4f, 10);
  // Angles read back as 0 to 360, so a pitch of -maxX shows as 360 - maxX. The same holds for the
  // yaw on the left side.
  EXPECT_NEAR(rig->localEulerAngles().x, 360.0f - g->maxX, 1e-3f);
  // The pointer's height stays at 10, so only the yaw changes: 9.6 units would add 48 degrees to
  // the 2 already there.
  DragTo(g, 10, 10);
  EXPECT_NEAR(rig->localEulerAngles().y, g->maxY, 1e-3f);
  DragTo(g, -10, 10);
  EXPECT_NEAR(rig->localEulerAngles().y, 360.0f - g->maxY, 1e-3f);
  // Dragging the glass up moves it up the screen.
  EXPECT_GT(engine::GameObject::Find("MagnifyingGlass")->transform->position().y, 2.0f);

  // Lifting the finger forgets the last point. The next event only takes a new one, otherwise the
  // jump to (3, -3) would swing the rig.
  g->OnTouchUp();
  const Vector3 before = rig->localEulerAngles();
  DragTo(g, 3, -3);
  EXPECT_NEAR((rig->localEulerAngles() - before).magnitude(), 0.0f, 1e-3f);
  DragTo(g, 3, -3, 1);  // another finger turns nothing
  EXPECT_NEAR((rig->localEulerAngles() - before).magnitude(), 0.0f, 1e-3f);
}

TEST_F(FindGermTest, TheMachineBarFollowsTheFirstLiveListedGerm) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Machine* machine = g->_machine.Get();
  std::vector<GermItem*> germs = Germs();
  ASSERT_GE(germs.size(), 2u);
  machine->OnZoneEnter(*germs[0]->GetComponent<engine::Collider>());
  // The same germ entering twice must be listed once: three calls leave two entries.
  machine->OnZoneEnter(*germs[0]->GetComponent<engine::Collider>());
  machine->OnZoneEnter(*germs[1]->GetComponent<engine::Collider>());
  EXPECT_EQ(machine->_germItems.size(), 2u);
  EXPECT_TRUE(machine->objLoading->activeSelf());
  germs[0]->OnTriggerEnter(*glass);
  tw->StepSeconds(0.5);
  // The bar runs from startX when empty to 0 when full, so its place is startX * (1 - percent):
  // half the lethal time leaves half of startX.
  EXPECT_NEAR(machine->tfMoving->localPosition().x, machine->startX * 0.5f, 0.05f);
  germs[1]->OnTriggerEnter(*glass);
  tw->StepSeconds(0.6);  // the first dies: the second drives the bar from its own time
  EXPECT_EQ(machine->_germItems.size(), 2u);
  // A dead germ leaves an empty reference in its slot and the list does not shrink, so code
  // walking the list has to skip nulls.
  EXPECT_EQ(machine->_germItems[0].Get(), nullptr);
  EXPECT_NEAR(machine->tfMoving->localPosition().x, machine->startX * 0.4f, 0.05f);
  germs[1]->OnTriggerExit(*glass);
  tw->Step();
  // Outside the glass the percentage is zero, so the bar goes back to its start although the germ
  // keeps its 0.6 s.
  EXPECT_NEAR(machine->tfMoving->localPosition().x, machine->startX, 1e-4f);
}

TEST_F(FindGermTest, TheLevelIsWonHalfASecondAfterTheLastGerm) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->CompleteScore, 3);
  // All germs enter in the same frame and so die together at 1 s. At 1.1 s the score is full but
  // the win is still about 0.4 s away; at 1.6 s it has come.
  for (GermItem* germ : Germs()) germ->OnTriggerEnter(*glass);
  tw->StepSeconds(1.1);
  EXPECT_EQ(g->GetScore(), 3);
  EXPECT_FALSE(g->HasEnd());
  tw->StepSeconds(0.5);
  EXPECT_TRUE(g->HasWon());
}

TEST_F(FindGermTest, LethalTimesOfZeroAndEmptyListsAreRejected) {
  // A zero as a germ's third number and a zero timeDeath for the whole level both fall back to 1
  // s, and an empty list still gives one germ to play.
  struct Case {
    const char* json;
    int germs;
    float timeDeath;
  } cases[] = {
      {R"({"germs": [[1, 1, 0]]})", 1, 1.0f},
      {R"({"timeDeath": 0, "germs": [[1, 1], [-1, 1]]})", 2, 1.0f},
      {R"({"germs": []})", 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Has to exist before Begin, because the level reads its file while loading; it puts the
    // packaged folder back at the end of each round.
    games_test::LevelContent content("FindGerm_1", c.json);
    LooGames::LevelTunables::ClearRejections();
    Game* g = Begin();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CompleteScore, c.germs);
    for (GermItem* germ : Germs()) EXPECT_FLOAT_EQ(germ->_virus.timeDeath, c.timeDeath);
    ASSERT_FALSE(LooGames::LevelTunables::Rejections().empty());
    // rfind from position 0 is a starts-with check. The line names germs even in the case where
    // the zero stands in timeDeath.
    EXPECT_EQ(LooGames::LevelTunables::Rejections().front().rfind("content/levels/FindGerm_1.json: germs:", 0), 0u);
  }
}

}  // namespace

namespace {

// No enter method is called by hand here: turning the rig has to bring the glass and the machine's
// zone over the germ, so that the physics reports both contacts.
TEST_F(FindGermTest, TheGlassOverAGermFillsTheMachinesBar) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  GermItem* germ = Germs().front();
  engine::Transform* rig = g->tfVirusCamera.Get();
  // Aim the rig's forward ray at the germ.
  const Vector3 to = germ->transform->position() - rig->position();
  // Turns the direction into pitch and yaw in degrees. Pitch is negated because a positive one
  // looks down: a germ at offset (0, 1, 1) needs -45. ClampAngles keeps the aim within the limits
  // that dragging has.
  rig->SetLocalEulerAngles(
      g->ClampAngles(Vector3(-std::atan2(to.y, to.z) * 57.2957795f, std::atan2(to.x, to.z) * 57.2957795f, 0)));
  tw->StepSeconds(0.5);
  EXPECT_TRUE(germ->GetIsCheck());
  Machine* machine = g->_machine.Get();
  ASSERT_EQ(machine->_germItems.size(), 1u);
  // startX has to be negative for this to hold, so greater means closer to full. 0.7 is passed
  // after 0.3 s in the glass, which leaves 0.2 s of the half second for the contact to be noticed.
  EXPECT_GT(machine->tfMoving->localPosition().x, machine->startX * 0.7f);
}

}  // namespace
