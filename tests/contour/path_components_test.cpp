/*
 * Runs the path components frame by frame in a test world: a road whose end is dragged, runners
 * that travel along a path, a group that starts runners in turn, and a placer that marks sampled
 * points. The fixtures set up the path and the fields first and then step the world once, so the
 * components have started before a test acts on them. After that, time moves only through explicit
 * steps, and listeners count how often a finish is reported.
 */
#include <gtest/gtest.h>

#include "framework/paths/ItemFollowPath.h"
#include "framework/paths/PathPlacer.h"
#include "framework/paths/RoadCreator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/testing/TestWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A road from (0, 0) to (4, 0) inside the allowed rectangle x in [-1, 5], y in [-2, 2].
struct Road {
  engine::TestWorld tw;
  PathBezierCreator* holder = nullptr;
  RoadCreator* road = nullptr;
  engine::Transform* marker = nullptr;
  int finished = 0;

  Road() {
    auto* pathObject = tw.world().CreateGameObject("path");
    holder = pathObject->AddComponent<PathBezierCreator>();
    holder->path.points = {Vector2(0, 0), Vector2(1, 0), Vector2(3, 0), Vector2(4, 0)};
    auto* roadObject = tw.world().CreateGameObject("road");
    roadObject->AddComponent<engine::MeshFilter>();
    road = roadObject->AddComponent<RoadCreator>();
    road->creator = holder;
    road->spacing = 0.5f;
    // The corners are given with y upwards: the top left holds the smallest x and largest y, the
    // bottom right the largest x and smallest y.
    road->LimitTopLeft = Vector2(-1, 2);
    road->LimitBottomRight = Vector2(5, -2);
    // The listener captures this, so a Road must stay where it was built and not be copied or
    // moved.
    road->finishActions.AddListener([this] { ++finished; });
    marker = tw.world().CreateGameObject("end")->transform;
    tw.Step();
  }
  void MoveEnd(Vector2 p) {
    // The marker has to move first, because the road is handed the transform and not the new
    // position.
    marker->SetPosition(Vector3(p.x, p.y, 0));
    road->OnEndPointMoving(marker);
  }
};

}  // namespace

TEST(RoadCreator, StartBuildsTheRoadMesh) {
  Road r;
  ASSERT_NE(r.road->mesh, nullptr);
  EXPECT_EQ(r.road->GetComponent<engine::MeshFilter>()->mesh, r.road->mesh);
  // A length of 4 at spacing 0.5 gives about 9 samples with two vertices each; asking for 8 leaves
  // room for the last sample to be missed.
  EXPECT_GE(r.road->mesh->vertices().size(), 2u * 8u);
  EXPECT_EQ(r.road->mesh->uv().size(), r.road->mesh->vertices().size());
}

TEST(RoadCreator, InsideMovesTheEndAndRebuilds) {
  Road r;
  r.MoveEnd(Vector2(3, 1));
  EXPECT_FALSE(r.road->IsShaking());
  EXPECT_EQ(r.holder->path.Item(3), Vector2(3, 1));
  // Beyond the right edge the end is held on the edge and the road shakes.
  r.MoveEnd(Vector2(7, 1));
  // Only the coordinate beyond the limit is held: x goes from 7 to 5 while y stays 1.
  EXPECT_EQ(r.holder->path.Item(3), Vector2(5, 1));
  EXPECT_TRUE(r.road->IsShaking());
}

TEST(RoadCreator, HeldOnTheTopEdgeShakesThenDropsThenFinishes) {
  Road r;
  // y = 2 is exactly the limit, so reaching the edge already counts as being held there.
  r.MoveEnd(Vector2(3, 2));
  ASSERT_TRUE(r.road->IsShaking());
  r.tw.StepSeconds(0.25);
  EXPECT_FALSE(r.road->isWin);
  // This makes 0.55 s in total, so the win falls between 0.25 s and 0.55 s of holding. The finish
  // is reported later, once the drop has ended.
  r.tw.StepSeconds(0.3);
  EXPECT_TRUE(r.road->isWin);
  EXPECT_FALSE(r.road->IsShaking());
  EXPECT_EQ(r.finished, 0);
  // Further moves are ignored once won.
  r.MoveEnd(Vector2(1, 1));
  EXPECT_EQ(r.holder->path.Item(3), Vector2(3, 2));
  r.tw.StepSeconds(0.6);
  EXPECT_EQ(r.finished, 1);
  // The drop ends at the start plus the falling offsets.
  EXPECT_NEAR(r.road->transform->localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(r.road->transform->localPosition().y, 1.0f, 1e-4f);
}

TEST(RoadCreator, BackInsideStopsTheShakeAndSnapsHome) {
  Road r;
  r.MoveEnd(Vector2(3, 2.5f));
  r.tw.StepSeconds(0.3);
  ASSERT_TRUE(r.road->IsShaking());
  r.MoveEnd(Vector2(3, 1));
  EXPECT_FALSE(r.road->IsShaking());
  EXPECT_EQ(r.road->transform->localPosition(), Vector3::zero());
  // A full second is longer than the hold that wins in the test above, so a countdown left running
  // after the return would show up here.
  r.tw.StepSeconds(1.0);
  EXPECT_FALSE(r.road->isWin);
  EXPECT_EQ(r.finished, 0);
}

namespace {

struct Runner {
  engine::TestWorld tw;
  PathBezierCreator* holder = nullptr;
  ItemFollowPath* runner = nullptr;
  int finished = 0;

  explicit Runner(bool closed) {
    holder = tw.world().CreateGameObject("path")->AddComponent<PathBezierCreator>();
    // Two segments along a square's sides: (0,0) -> (3,0) -> (3,3); closed adds (3,3) -> (0,0).
    holder->path.points = {Vector2(0, 0), Vector2(1, 0), Vector2(2, 0), Vector2(3, 0),
                           Vector2(3, 1), Vector2(3, 2), Vector2(3, 3)};
    // Only the two controls are added, since the closing segment ends at the first anchor again: 7
    // + 2 = 9 points.
    if (closed) holder->path.points.insert(holder->path.points.end(), {Vector2(2, 2), Vector2(1, 1)});
    // The field is written directly because SetIsClosed(true) would append two controls of its
    // own.
    holder->path.isClosed = closed;
    runner = tw.world().CreateGameObject("runner")->AddComponent<ItemFollowPath>();
    runner->pathCreator = {holder};
    runner->finishActions.AddListener([this] { ++finished; });
    tw.Step();
  }
};

}  // namespace

TEST(ItemFollowPath, RunTakesOneOverSpeedAndEndsAtTheLocalOrigin) {
  Runner r(false);
  r.runner->speed = 2.0f;
  r.runner->TriggerRunning();
  ASSERT_TRUE(r.runner->IsRunning());
  r.runner->TriggerRunning();  // ignored during a run
  r.tw.StepSeconds(0.25);      // half way: the end of the first segment
  const Vector3 mid = r.runner->transform->position();
  // The run lasts 1 / 2 = 0.5 s and its two segments take 0.25 s each. The tolerances allow for a
  // frame that lands slightly before or after the corner.
  EXPECT_NEAR(mid.x, 3.0f, 0.1f);
  EXPECT_NEAR(mid.y, 0.0f, 0.3f);
  r.tw.StepSeconds(0.3);
  EXPECT_FALSE(r.runner->IsRunning());
  EXPECT_EQ(r.finished, 1);
  // The runner ends at its local origin, not at the path's last anchor (3, 3).
  EXPECT_EQ(r.runner->transform->localPosition(), Vector3::zero());
}

TEST(ItemFollowPath, ClosedPathRunsItsClosingSegmentToo) {
  Runner r(true);
  r.runner->TriggerRunning();
  // Three equal shares: after 0.9 s the runner is on the closing segment, back towards (0, 0).
  r.tw.StepSeconds(0.9);
  ASSERT_TRUE(r.runner->IsRunning());
  const Vector3 p = r.runner->transform->position();
  // The closing segment starts at 2/3 s, so 0.9 s is 0.7 of the way along it. Its controls are
  // evenly spaced on the line, which puts the runner near 3 * (1 - 0.7) = 0.9 in both x and y.
  EXPECT_LT(p.x, 1.0f);
  EXPECT_LT(p.y, 1.0f);
  EXPECT_GT(p.x, 0.0f);
  r.tw.StepSeconds(0.2);
  EXPECT_FALSE(r.runner->IsRunning());
  EXPECT_EQ(r.finished, 1);
}

TEST(ItemFollowPath, CancelLeavesTheObjectWhereItIs) {
  Runner r(false);
  r.runner->TriggerRunning();
  r.tw.StepSeconds(0.3);
  const Vector3 at = r.runner->transform->position();
  r.runner->CancelRunning();
  r.tw.StepSeconds(1.0);
  EXPECT_EQ(r.runner->transform->position(), at);
  EXPECT_EQ(r.finished, 0);
}

TEST(FollowPathItems, StartsItsRunnersInTurn) {
  engine::TestWorld tw;
  auto* holder = tw.world().CreateGameObject("path")->AddComponent<PathBezierCreator>();
  auto* parent = tw.world().CreateGameObject("runners");
  auto* items = parent->AddComponent<FollowPathItems>();
  std::vector<ItemFollowPath*> runners;
  for (int i = 0; i < 2; ++i) {
    auto* child = tw.world().CreateGameObject("runner", parent->transform);
    runners.push_back(child->AddComponent<ItemFollowPath>());
    runners.back()->pathCreator = {holder};
    runners.back()->speed = 20.0f;  // a run of three frames
  }
  runners[1]->gameObject->SetActive(false);  // inactive runners are gathered too
  // The runners are gathered by this step, so the children must exist and have their parent before
  // it.
  tw.Step();
  ASSERT_EQ(items->items.size(), 2u);
  runners[1]->gameObject->SetActive(true);
  std::vector<int> started;
  for (int i = 0; i < 3; ++i) {
    items->TriggerNextItem();
    started.push_back(runners[0]->IsRunning() ? 0 : (runners[1]->IsRunning() ? 1 : -1));
    // Five frames outlast a three-frame run. A runner 0 still moving at the next check would be
    // recorded in place of runner 1.
    tw.Step(5);
  }
  EXPECT_EQ(started, (std::vector<int>{0, 1, 0}));
  // Three starts over two runners wrap round once, so runner 1 is next.
  EXPECT_EQ(items->NextIndex(), 1);
  EXPECT_FALSE(runners[1]->IsRunning());
}

TEST(PathPlacer, MarksEachSampledPoint) {
  engine::TestWorld tw;
  auto* holder = tw.world().CreateGameObject("path")->AddComponent<PathBezierCreator>();
  holder->path.points = {Vector2(0, 0), Vector2(1, 0), Vector2(2, 0), Vector2(3, 0)};
  auto* placer = tw.world().CreateGameObject("placer")->AddComponent<PathPlacer>();
  placer->spacing = 0.5f;
  tw.Step();
  const auto expected = holder->path.CalculateEvenlySpacedPoints(0.5f, 1.0f);
  ASSERT_EQ(placer->placed.size(), expected->size());
  EXPECT_FLOAT_EQ(placer->placed[1]->transform->localScale().x, 0.25f);
  // The path is straight along x, so the second marker sits one spacing from the start.
  EXPECT_NEAR(placer->placed[1]->transform->position().x, 0.5f, 1e-3f);
}
