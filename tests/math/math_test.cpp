/*
 * Fixes the conventions that the engine's maths relies on: turn directions and their order, matrix
 * composition, clip depth, rounding, ray distances and triangle winding. Most checks apply an
 * operation to a simple vector and compare the result with a known one within a small tolerance. A
 * changed sign or order in the maths therefore fails here on a case that can be worked out on
 * paper.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Math.h"
#include "platform/engine/mesh/Mesh.h"

using namespace engine;

// Compares by component, so a failure names the axis that is off.
static void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quaternion, EulerTurnsAreLeftHandedAndAppliedZThenXThenY) {
  // A positive turn about y takes forward to right; about x takes forward down; about z takes right up.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // In a product the rightmost turn acts on the vector first, so this chain reads z, x, y from
  // right to left.
  Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
  EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == composed);
}

// Several angle triples can describe one rotation, so the rotations are compared and not the
// triples. The angles themselves need only lie in 0 up to but excluding 360.
TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {350, 100, 5}, {45, 270, 180}, {0, 0, 0}, {80, 10, 300}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(Quaternion, LookRotationAndInverse) {
  Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 1), Vector3::up());
  ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
  // Rotating and then applying the inverse must give back a vector that is neither of unit length
  // nor on an axis.
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  ExpectNear(half * Vector3::forward(), Quaternion::Euler(0, 45, 0) * Vector3::forward());
}

TEST(Matrix4x4, TrsInverseAndProjection) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale acts first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to (2,
  // 0, 0) and moves to (3, 2, 3).
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), Vector3(3, 2, 3));
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), Vector3(4, 5, 6));
  // The camera looks along -z, so the near and far distances 1 and 100 are the points z = -1 and z
  // = -100. They must map to depths -1 and 1 after the division by w.
  Matrix4x4 p = Matrix4x4::Perspective(60, 1, 1, 100);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-4f);   // near plane
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-3f);  // far plane
}

TEST(Mathf, ScalarHelpers) {
  // Halves round to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  // The value climbs to 2 and comes back, so 3 lands on 1. Below, the turn from 350 to 10 takes
  // the short way across 0: 20, not -340.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // vel is updated by each call and must be handed to the next one; it carries the motion between
  // steps.
  float vel = 0.0f, x = 0.0f;
  for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 1.0f, vel, 0.1f, 0.02f);
  EXPECT_NEAR(x, 1.0f, 1e-3f);
  Color c;
  EXPECT_TRUE(Color::TryParseHtml("#FF5A5F", c));
  EXPECT_NEAR(c.g, 0x5A / 255.0f, 1e-6f);
  EXPECT_FALSE(Color::TryParseHtml("#12", c));
}

TEST(Geometry, PlaneRayAndBounds) {
  Plane ground(Vector3::up(), Vector3::zero());
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 5.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
  // The box is given by centre and size, so it spans -1 to 1 on each axis. From x = -5 the near
  // face is 4 away, and the ray at y = 3 passes above it.
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 4.0f);
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0}), enter));
}

TEST(Mesh, NormalsBoundsAndVersion) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m.SetTriangles({0, 1, 2});  // clockwise seen from -z: faces -z
  // Read after the vertices and triangles are set, so the increase must come from
  // RecalculateNormals itself.
  uint64_t v = m.version();
  m.RecalculateNormals();
  EXPECT_GT(m.version(), v);
  ExpectNear(m.normals()[0], Vector3::back());
  m.RecalculateBounds();
  ExpectNear(m.bounds().max(), Vector3(1, 1, 0));
}
