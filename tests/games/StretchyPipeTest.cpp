// The stretchy pipe: the tube swept through the joints' rings, the drag rules of the hose's free
// end (a drag on the root itself does nothing), plugging in and breaking loose with the water
// following through joined pipes, each outcome once, and content without the hose's four joints
// or full rings refused at load.
#include <cmath>

#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/StretchyPipeGame/Connector.h"
#include "games/StretchyPipeGame/Game.h"
#include "games/StretchyPipeGame/Joint.h"
#include "games/StretchyPipeGame/Levels.h"
#include "games/StretchyPipeGame/Loxo.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "games/StretchyPipeGame/StartBlock.h"
#include "games/StretchyPipeGame/bot/StretchyPipeBot.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using StretchyPipeGame::Connector;
using StretchyPipeGame::Game;
using StretchyPipeGame::Joint;
using StretchyPipeGame::Loxo;
using StretchyPipeGame::Pipe;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class StretchyPipeTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "StretchyPipe_1") {
    Game* g = LoadLevel<Game>(level);
    if (g) {
      g->BeginGame(false);
      hose = Hose(*g);
    }
    return g;
  }
  static Loxo* Hose(Game& g) {
    for (auto& ref : g.gameItems)
      if (auto* l = dynamic_cast<Loxo*>(ref.Get())) return l;
    return nullptr;
  }
  Vector3 Root() const { return hose->startPoint->position(); }
  Vector3 End() const { return hose->lastBody->transform->position(); }
  engine::PointerEventData At(Vector3 world, int pointerId = 0) const {
    engine::PointerEventData d;
    d.pointerId = pointerId;
    d.worldPosition = world;
    return d;
  }
  void Press(Vector3 world) {
    auto d = At(world);
    hose->OnPointerDown(d);
  }
  void Drag(Vector3 world) {
    auto d = At(world);
    hose->OnDrag(d);
  }
  // Presses the free end and drags it onto the opening, as a finger would, until it plugs in.
  void PlugInto(Connector& opening) {
    Press(End());
    const Vector3 from = End(), to = opening.transform->position();
    for (int i = 1; i <= 30 && !hose->isConnected; ++i) {
      Drag(Vector3::Lerp(from, to, std::min(1.0f, i / 20.0f)));
      tw->Step();
    }
  }
  // The pluggable opening of the numbered pipe (Pipe1 is the content's first).
  static Connector* Mouth(Game& g, int pipe) {
    for (auto& ref : g.pipes)
      if (Pipe* p = ref.Get(); p && p->gameObject->name == "Pipe" + std::to_string(pipe))
        for (auto& c : p->connectors)
          if (c && !c->IsLocked && !c->isFailState && !c->IsEndConnector) return c.Get();
    return nullptr;
  }
  Loxo* hose = nullptr;
};

TEST_F(StretchyPipeTest, TheTubeIsSweptThroughTheJointsRingsEveryFrameEvenBeforePlay) {
  Game* g = LoadLevel<Game>("StretchyPipe_1");
  ASSERT_NE(g, nullptr);
  tw->Step(5);  // not begun: the hose hangs and its tube follows
  Loxo* l = nullptr;
  for (Loxo* found : Brivolt::FindLiveObjectsOfType<Loxo>()) l = found;
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->HasSweepJoints());
  const auto& v = l->mesh->vertices();
  ASSERT_EQ(v.size(), 100u);
  EXPECT_EQ(l->mesh->triangles().size(), 486u);
  EXPECT_EQ(l->mesh->normals().size(), 100u);
  // Ring 0 is the root joint's ring and ring 9 the free end's; the inner rings lie between.
  for (int k = 0; k < 10; ++k) {
    const Vector3 root = l->transform->InverseTransformPoint(l->childPoints[0]->ringPoints[k]->position());
    const Vector3 end = l->transform->InverseTransformPoint(l->childPoints[3]->ringPoints[k]->position());
    EXPECT_LT(Vector3::Distance(v[k], root), 1e-4f) << k;
    EXPECT_LT(Vector3::Distance(v[90 + k], end), 1e-4f) << k;
    EXPECT_LT(v[45 + k % 5].y, root.y);
    EXPECT_GT(v[45 + k % 5].y, end.y);
  }
}

TEST_F(StretchyPipeTest, AtBeginOnlyTheFreeHoseSpouts) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(hose, nullptr);
  EXPECT_TRUE(hose->IsSpouting());
  for (auto& p : g->pipes)
    for (auto& c : p->connectors) {
      if (c.Get() != hose) {
        EXPECT_FALSE(c->IsSpouting()) << p->gameObject->name;
      }
    }
  EXPECT_FALSE(g->IsFinished());
}

// Where a drag to a point (relative to the root, whose frame here is the world's) leaves the end.
TEST_F(StretchyPipeTest, TheDragKeepsTheEndBetweenItsShortestAndLongestReachAndBelowTheRoot) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  const float reach = hose->MAX_LENGTH;
  struct Case {
    Vector3 pointer;  // from the root
    Vector3 end;      // expected, from the root
  } cases[] = {
      {{0, -2.0f, 0}, {0, -2.0f, 0}},            // within reach: follows the pointer
      {{0, -0.3f, 0}, {0, -1.0f, 0}},            // too close: one unit out
      {{0, -10.0f, 0}, {0, -reach, 0}},          // too far: the longest reach
      {{1.5f, 1.0f, 0}, {1.5f, -0.5f, 0}},       // above the root: half a unit below it
      {{0, 0.3f, 0}, {0, -1.0f, 0}},             // straight above and close: one unit below
  };
  for (const Case& c : cases) {
    Press(End());
    Drag(Root() + c.pointer);
    EXPECT_LT(Vector3::Distance(hose->newPosition, Root() + c.end), 1e-4f)
        << c.pointer.x << "," << c.pointer.y << " gave " << hose->newPosition.x << "," << hose->newPosition.y;
  }
}

TEST_F(StretchyPipeTest, ADragOnTheRootItselfDoesNothing) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Press(End());
  Drag(Root() + Vector3(0.8f, -1.5f, 0));
  const Vector3 before = hose->newPosition;
  const Quaternion turn = hose->lastBody->nextRotation;
  Drag(Root());  // no direction to drag along
  EXPECT_TRUE(Finite(hose->newPosition));
  EXPECT_TRUE(Finite(hose->lastBody->nextRotation));
  EXPECT_LT(Vector3::Distance(hose->newPosition, before), 1e-6f);
  EXPECT_FLOAT_EQ(Quaternion::Dot(hose->lastBody->nextRotation, turn), 1.0f);
  tw->Step(10);
  EXPECT_TRUE(Finite(End()));
  for (const Vector3& v : hose->mesh->vertices()) ASSERT_TRUE(Finite(v));
}

TEST_F(StretchyPipeTest, ASecondFingerNeitherPressesNorDrags) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  auto second = At(End(), 1);
  hose->OnPointerDown(second);
  EXPECT_FALSE(hose->isTouchDown);
  Press(End());
  const Vector3 before = hose->newPosition;
  auto drag = At(Root() + Vector3(1, -2, 0), 1);
  hose->OnDrag(drag);
  EXPECT_LT(Vector3::Distance(hose->newPosition, before), 1e-6f);
}

TEST_F(StretchyPipeTest, PluggingIntoTheToiletsPipeLocksBothAndWinsAfterTheCelebration) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Connector* mouth = Mouth(*g, 2);
  ASSERT_NE(mouth, nullptr);
  PlugInto(*mouth);
  ASSERT_TRUE(hose->isConnected);
  EXPECT_TRUE(hose->IsLocked);
  EXPECT_TRUE(mouth->IsLocked);
  EXPECT_TRUE(mouth->belongPipe->HasWaterSource());
  EXPECT_FALSE(hose->IsSpouting());
  EXPECT_TRUE(hose->lastBody->body->isKinematic());
  EXPECT_LT(Vector3::Distance(End(), mouth->transform->position()), 1e-3f);
  EXPECT_TRUE(g->IsFinished());
  EXPECT_EQ(g->GetScore(), 1);
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 1);
  tw->StepSeconds(1.0);
  EXPECT_FALSE(g->HasEnd()) << "the celebration runs first";
  tw->StepSeconds(2.0);
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(g->GetScore(), 1);
}

TEST_F(StretchyPipeTest, WaterAtAFailOpeningLosesAfterTheFailureShows) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Connector* mouth = Mouth(*g, 1);
  ASSERT_NE(mouth, nullptr);
  PlugInto(*mouth);
  ASSERT_TRUE(hose->isConnected);
  EXPECT_TRUE(g->IsFinished());
  EXPECT_TRUE(g->startBlock->objLose->activeSelf());
  tw->StepSeconds(1.3);
  EXPECT_FALSE(g->HasEnd());
  tw->StepSeconds(0.4);
  EXPECT_TRUE(g->HasLost());
  EXPECT_EQ(g->GetScore(), 0);
}

TEST_F(StretchyPipeTest, SmallDragsKeepTheConnectionALargeOneBreaksItAndTheWaterStops) {
  Game* g = Begin("StretchyPipe_3");
  ASSERT_NE(g, nullptr);
  Connector* mouth = Mouth(*g, 2);  // the dead end: water goes in and nowhere else
  ASSERT_NE(mouth, nullptr);
  PlugInto(*mouth);
  ASSERT_TRUE(hose->isConnected);
  ASSERT_FALSE(g->IsFinished());
  EXPECT_TRUE(mouth->belongPipe->hasWaterSource);
  const Vector3 at = End();
  Drag(at + Vector3(0.3f, 0.2f, 0));
  tw->Step(3);
  EXPECT_TRUE(hose->isConnected);
  EXPECT_LT(Vector3::Distance(End(), at), 1e-4f);
  Drag(at + Vector3(0.9f, 0.3f, 0));
  EXPECT_FALSE(hose->isConnected);
  EXPECT_FALSE(hose->lastBody->body->isKinematic());
  tw->Step(3);
  EXPECT_FALSE(mouth->IsLocked);
  EXPECT_FALSE(hose->IsLocked);
  EXPECT_FALSE(mouth->belongPipe->hasWaterSource);
  EXPECT_TRUE(hose->IsSpouting());
  EXPECT_EQ(Pulses(BaseGame::UIFeedbackType::ImpactHeavy), 2);
}

TEST_F(StretchyPipeTest, WaterRunsThroughJoinedPipesAndDrainsWhenTheHoseLeaves) {
  Game* g = Begin("StretchyPipe_2");
  ASSERT_NE(g, nullptr);
  Connector* mouth = Mouth(*g, 1);
  ASSERT_NE(mouth, nullptr);
  Pipe* joined = nullptr;
  for (auto& c : mouth->belongPipe->connectors)
    if (c->IsLocked && c->connectedPipe) joined = c->connectedPipe.Get();
  ASSERT_NE(joined, nullptr);
  EXPECT_FALSE(joined->HasWaterSource());
  hose->OnConnectedForTest(mouth);
  EXPECT_TRUE(joined->HasWaterSource());
  hose->OnDisconnectedForTest(mouth);
  EXPECT_FALSE(mouth->belongPipe->HasWaterSource());
  EXPECT_FALSE(joined->HasWaterSource());
}

TEST_F(StretchyPipeTest, ALockedOpeningTakesNoHose) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Connector* mouth = Mouth(*g, 2);
  ASSERT_NE(mouth, nullptr);
  mouth->IsLocked = true;
  auto* volume = mouth->gameObject->GetComponentInChildren<engine::SphereCollider>();
  ASSERT_NE(volume, nullptr);
  hose->lastBody->OnTriggerEnter(*volume);
  EXPECT_FALSE(hose->isConnected);
  EXPECT_FALSE(hose->lastBody->body->isKinematic());
  EXPECT_FALSE(g->IsFinished());
}

TEST_F(StretchyPipeTest, TheFirstOutcomeStands) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  g->SetFinished();
  g->OnWillLose();
  EXPECT_FALSE(g->startBlock->objLose->activeSelf());
  tw->StepSeconds(3.0);
  EXPECT_TRUE(g->HasWon());
  EXPECT_EQ(g->GetScore(), 1);

  Game* h = Begin("StretchyPipe_2");
  ASSERT_NE(h, nullptr);
  h->OnWillLose();
  h->SetFinished();
  tw->StepSeconds(2.0);
  EXPECT_TRUE(h->HasLost());
  EXPECT_EQ(h->GetScore(), 0);
}

// Content that would leave the tube without its joints or rings, the hose shaking itself apart,
// or a layout that cannot be won is refused with one line naming the file and the member; the
// level still builds with a full hose and a pipe its bot can win through.
TEST_F(StretchyPipeTest, ContentThatWouldBreakTheHoseOrTheLevelIsRejectedAtLoad) {
  const std::string pipes = R"("start": [[0, 4], [0, 2.5]], "toilet": [1, -4.6], "pipes": [
      {"points": [[1.8, 0.2], [1.8, -1.0], [1.0, -1.95]], "from": "plug", "to": "end"}])";
  struct Case {
    std::string json;
    const char* member;
  } cases[] = {
      {"{" + pipes + R"(, "hoseJoints": [0, 0.5, 1.0]})", "hoseJoints"},
      {"{" + pipes + R"(, "hoseJoints": [0, 1.0, 0.5, 1.5]})", "hoseJoints"},
      {"{" + pipes + R"(, "ringPoints": 9})", "ringPoints"},
      {"{" + pipes + R"(, "maxLength": 0.5})", "maxLength"},
      {"{" + pipes + R"(, "hoseStiffness": 2000})", "hoseStiffness"},
      {R"({"start": [[0, 4], [0, 2.5]], "toilet": [1, -4.6], "pipes": [
          {"points": [[1.8, 0.2], [1.8, -1.0]], "from": "plug", "to": "fail"}]})", "pipes"},
      {R"({"start": [[0, 4], [0, 2.5]], "toilet": [1, -4.6], "pipes": [
          {"points": [[1.8, 0.2], [1.8, -1.0]], "from": "plug", "to": "link", "link": 7},
          {"points": [[-1.8, 0.2], [-1.8, -1.0]], "from": "plug", "to": "end"}]})", "pipes[0].link"},
  };
  for (const Case& c : cases) {
    games_test::LevelContent content("PipeBad", c.json);
    LooGames::LevelTunables::ClearRejections();
    StretchyPipeGame::BuildLevel("PipeBad");
    const auto& rejected = LooGames::LevelTunables::Rejections();
    ASSERT_EQ(rejected.size(), 1u) << c.json;
    EXPECT_NE(rejected.front().find(std::string("PipeBad.json: ") + c.member + ":"), std::string::npos)
        << rejected.front();
    tw->Step();
    Game* g = Brivolt::FindLiveObjectsOfType<Game>().back();
    g->BeginGame(false);
    Loxo* l = Hose(*g);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->HasSweepJoints()) << c.json;
    EXPECT_NE(StretchyPipeGame::StretchyPipeBot::Choose(*g), nullptr) << c.json;
    engine::Object::Destroy(g->gameObject);
  }
}

}  // namespace
