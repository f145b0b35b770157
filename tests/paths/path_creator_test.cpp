// The path component: edits resample and notify, released or destroyed subscribers are not
// called, a subscription outliving its path is harmless, the road follows its path, show/hide.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/paths/PathCreator.h"
#include "platform/paths/RoadMesh.h"
#include "platform/render/scene/MeshRenderer.h"

namespace engine::paths {
namespace {

// Keeps its subscription as a member: destroyed with its owner.
class Listener : public Component {
 public:
  int* calls = nullptr;
  PathSubscription sub;
  void Listen(PathCreator* c) {
    sub = c->SubscribeChanged([this] { ++*calls; });
  }
};

PathCreator* MakePath(TestWorld& tw) {
  auto* c = tw.world().CreateGameObject("path")->AddComponent<PathCreator>();
  c->SetBezierPath(BezierPath::Straight({0, 0, 0}, {0, 0, 6}));
  return c;
}

TEST(PathCreator, EditsResampleAndNotifyOnce) {
  TestWorld tw;
  PathCreator* c = MakePath(tw);
  int calls = 0;
  PathSubscription sub = c->SubscribeChanged([&] { ++calls; });
  EXPECT_TRUE(c->MovePoint(1, {3, 0, 2}));
  EXPECT_TRUE(c->MovePoint(2, {3, 0, 4}));
  EXPECT_EQ(calls, 0);  // moving points alone neither resamples nor notifies
  EXPECT_NEAR(c->path().length(), 6.0f, 1e-4f);
  c->TriggerPathUpdate();
  EXPECT_EQ(calls, 1);
  EXPECT_GT(c->path().length(), 7.0f);  // bent outwards
  EXPECT_GT(c->path().GetPointAtDistance(c->path().length() * 0.5f).x, 1.5f);
}

TEST(PathCreator, ReleasedHandlersAreNotCalled) {
  TestWorld tw;
  PathCreator* c = MakePath(tw);
  int a = 0, b = 0;
  PathSubscription first = c->SubscribeChanged([&] { ++a; });
  PathSubscription second;
  // The first handler releases the second during the notification: the second is not called.
  first = c->SubscribeChanged([&] {
    ++a;
    second.Release();
  });
  second = c->SubscribeChanged([&] { ++b; });
  EXPECT_EQ(c->subscriberCount(), 2);  // reassigning `first` released its old handler
  c->TriggerPathUpdate();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(second.active());
  {
    PathSubscription scoped = c->SubscribeChanged([&] { ++b; });
    PathSubscription moved = std::move(scoped);
    EXPECT_FALSE(scoped.active());
    EXPECT_TRUE(moved.active());
  }
  EXPECT_EQ(c->subscriberCount(), 1);
  c->TriggerPathUpdate();
  EXPECT_EQ(b, 0);
}

TEST(PathCreator, SubscriptionsGoWithTheirOwnerAndOutliveThePath) {
  TestWorld tw;
  PathCreator* c = MakePath(tw);
  int calls = 0;
  GameObject* owner = tw.world().CreateGameObject("mover");
  auto* listener = owner->AddComponent<Listener>();
  listener->calls = &calls;
  listener->Listen(c);
  c->TriggerPathUpdate();
  EXPECT_EQ(calls, 1);
  Object::Destroy(owner);
  tw.Step();
  EXPECT_EQ(c->subscriberCount(), 0);
  c->TriggerPathUpdate();
  EXPECT_EQ(calls, 1);

  // A subscription whose path went first releases quietly.
  auto held = std::make_unique<PathSubscription>(c->SubscribeChanged([&] { ++calls; }));
  Object::Destroy(c->gameObject);
  tw.Step();
  EXPECT_FALSE(held->active());
  held.reset();
}

TEST(RoadMesh, FollowsItsPathAndHidesWithIt) {
  TestWorld tw;
  PathCreator* c = MakePath(tw);
  RoadMesh* road = AddRoad(*c, Material::Create(), RoadStyle{2.0f, 1.0f, 0.0f});
  const Mesh& m = *road->mesh();
  const int n = c->path().NumPoints();
  ASSERT_GE(n, 2);
  EXPECT_EQ(m.vertexCount(), 2 * n);
  EXPECT_EQ(m.triangles().size(), static_cast<size_t>(6 * (n - 1)));
  EXPECT_EQ(m.uv().size(), m.vertices().size());
  EXPECT_EQ(m.normals().size(), m.vertices().size());
  // Straight along +z, width 2: one side at x = -1, the other at x = +1; v runs with distance.
  EXPECT_NEAR(m.vertices()[0].x, -1.0f, 1e-5f);
  EXPECT_NEAR(m.vertices()[1].x, 1.0f, 1e-5f);
  EXPECT_NEAR(m.uv().back().y, 6.0f, 1e-4f);
  EXPECT_EQ(c->gameObject->GetComponent<MeshFilter>()->mesh, road->mesh());

  const uint64_t before = m.version();
  c->MovePoint(3, {0, 0, 12});
  c->TriggerPathUpdate();
  EXPECT_GT(m.version(), before);
  EXPECT_NEAR(m.uv().back().y, 12.0f, 1e-3f);

  auto* renderer = c->gameObject->GetComponent<MeshRenderer>();
  c->Hide();
  EXPECT_FALSE(c->IsVisible());
  EXPECT_FALSE(renderer->enabled());
  c->Show();
  EXPECT_TRUE(renderer->enabled());

  // A single-point path gives an empty road, not a broken one.
  c->SetBezierPath(BezierPath({{1, 1, 1}}));
  EXPECT_EQ(m.vertexCount(), 0);
  EXPECT_TRUE(m.triangles().empty());
}

}  // namespace
}  // namespace engine::paths
