/*
 * Exercises the contour-drawing components inside a test world, from the contour list down to the
 * mesh and the optional outline collider. A cuttable piece is created once and then changed by
 * circle, capsule or quad cuts, and the tests read contours, mesh sizes and crossings straight
 * after a cut, with no world step between. The fixed shapes take their fields first, and Draw then
 * turns them into a single contour.
 */
#include <gtest/gtest.h>

#include "framework/contour/MultiDrawObject3D.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/scene/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

struct Piece {
  engine::TestWorld tw;
  MultiDrawObject3D* shape = nullptr;

  explicit Piece(Vector3 at, bool outline = false) {
    auto* go = tw.world().CreateGameObject("Sand");
    go->transform->SetPosition(at);
    shape = go->AddComponent<MultiDrawObject3D>();
    // Z and the outline flag go in before Create, because the tests expect the finished mesh, and
    // the collider if asked for, as soon as the constructor returns.
    shape->Z = 0.1f;
    shape->CreatePhysicsOutline = outline;
    shape->Create(Vector2(0.5f, 0.5f), Vector2(1, 1));
  }
};

}  // namespace

TEST(MultiDrawObject3D, CreateDrawsTheStartingRectangle) {
  Piece p(Vector3(2, 3, 0));
  ASSERT_EQ(p.shape->points.size(), 1u);
  ASSERT_NE(p.shape->mesh(), nullptr);
  EXPECT_EQ(p.shape->GetComponent<engine::MeshFilter>()->mesh, p.shape->mesh());
  EXPECT_NE(p.shape->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(p.shape->vertices.size(), p.shape->mesh()->vertices().size());
  EXPECT_EQ(p.shape->ContoursPath.size(), 1u);
  // Texture coordinates follow the world position.
  EXPECT_FLOAT_EQ(p.shape->mesh()->uv()[0].x, 2.0f - 0.5f);
  engine::Bounds b;
  ASSERT_TRUE(p.shape->WorldBounds(b));
  // The object stands at x = 2 and the piece reaches 0.5 to each side, so its left edge is 1.5; in
  // depth it ends 1.0 behind Z = 0.1.
  EXPECT_NEAR(b.min().x, 1.5f, 1e-5f);
  EXPECT_NEAR(b.max().z, 1.1f, 1e-5f);
}

TEST(MultiDrawObject3D, WorldCutsWorkInTheObjectsFrame) {
  Piece p(Vector3(2, 3, 0));
  const size_t before = p.shape->mesh()->vertices().size();
  // A hole in the middle of the piece, given in world coordinates.
  EXPECT_TRUE(p.shape->AddContour(Vector2(2, 3), Vector2(2, 3), 0.2f));
  EXPECT_EQ(p.shape->points.size(), 2u);
  EXPECT_GT(p.shape->mesh()->vertices().size(), before);
  EXPECT_TRUE(p.shape->_CrossPoint.empty());
  // A cut far away misses the mesh bounds and changes nothing.
  EXPECT_FALSE(p.shape->AddContour(Vector2(0, 0), Vector2(0.5f, 0), 0.2f));
  EXPECT_EQ(p.shape->points.size(), 2u);
  // A bite across the right edge records its crossings.
  EXPECT_TRUE(p.shape->AddContour(Vector2(2.5f, 3.3f), Vector2(2.6f, 3.3f), 0.1f));
  // The cut spans x from 2.4 to 2.7 and the edge lies at 2.5, so the outlines cross, unlike the
  // hole above.
  EXPECT_FALSE(p.shape->_CrossPoint.empty());
}

TEST(MultiDrawObject3D, QuadCutAndDegenerateQuad) {
  Piece p(Vector3(0, 0, 0));
  EXPECT_FALSE(p.shape->AddContour(Vector2(0, 0), Vector2(0, 0), Vector2(1, 1), Vector2(0, 1)));
  EXPECT_EQ(p.shape->points[0].size(), 4u);
  EXPECT_TRUE(p.shape->AddContour(Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)));
  ASSERT_EQ(p.shape->points.size(), 1u);
  // The square spans -0.5 to 0.5, so the quad takes its upper right quarter: (0.5, 0.5) goes and
  // (0.5, 0), (0, 0) and (0, 0.5) come in, 4 - 1 + 3 = 6.
  EXPECT_EQ(p.shape->points[0].size(), 6u);
}

TEST(MultiDrawObject3D, CoveringCutLeavesNothingToDraw) {
  Piece p(Vector3(0, 0, 0));
  // False does not mean unchanged here: the cut took the whole piece away and left no contour.
  EXPECT_FALSE(p.shape->AddContour(Vector2(0, 0), Vector2(0, 0), 3.0f));
  EXPECT_TRUE(p.shape->points.empty());
  EXPECT_TRUE(p.shape->mesh()->vertices().empty());
  EXPECT_FALSE(p.shape->AddContour(Vector2(0, 0), Vector2(0, 0), 3.0f));
}

TEST(MultiDrawObject3D, PhysicsOutlineFollowsTheContours) {
  Piece p(Vector3(0, 0, 0), true);
  auto* outline = p.shape->GetComponent<engine::PolygonCollider2D>();
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->usedByComposite);
  EXPECT_EQ(outline->pathCount(), 1);
  p.shape->AddContour(Vector2(0, 0), Vector2(0, 0), 0.2f);
  EXPECT_EQ(outline->pathCount(), 2);
  EXPECT_EQ(outline->GetPath(0).size(), p.shape->points[0].size());
  // Switched off: the outline goes at the next draw.
  p.shape->CreatePhysicsOutline = false;
  p.shape->Draw();
  // The collider is looked up after a step, so the test does not depend on Draw removing it at
  // once.
  p.tw.Step();
  EXPECT_EQ(p.shape->GetComponent<engine::PolygonCollider2D>(), nullptr);
}

TEST(FixedDrawObjects, EachSetsItsOneContour) {
  engine::TestWorld tw;
  auto* go = tw.world().CreateGameObject("shapes");
  auto* circle = go->AddComponent<CircleDrawObject3D>();
  circle->Radius = 0.5f;
  circle->Draw();
  ASSERT_EQ(circle->points.size(), 1u);
  EXPECT_EQ(circle->points[0].size(), 24u);
  // Points are 15 degrees apart and rounded to thousandths: 0.5 * cos(15) = 0.48296 becomes 0.483.
  EXPECT_FLOAT_EQ(circle->points[0][1].x, contour::Round(0.5f * std::cos(15.0f * 3.14159265f / 180.0f)));

  auto* go2 = tw.world().CreateGameObject("rect");
  auto* rect = go2->AddComponent<RectangleDrawObject3D>();
  rect->Point1 = Vector2(-1, -2);
  rect->Point2 = Vector2(1, 2);
  rect->Z = 0.3f;
  rect->Draw();
  ASSERT_EQ(rect->points[0].size(), 4u);
  EXPECT_FLOAT_EQ(rect->points[0][0].z, 0.3f);

  auto* go3 = tw.world().CreateGameObject("outline");
  auto* fig = go3->AddComponent<DerivativeFigureDrawObject3D>();
  // The fourth point dents the top edge, so a plain triangle fan from the first point would not
  // fill this outline.
  fig->Points = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0.5f, 0.4f), Vector2(0, 1)};
  fig->Draw();
  EXPECT_EQ(fig->points[0].size(), 5u);
  EXPECT_EQ(fig->mesh()->triangles().size() % 3, 0u);
}
