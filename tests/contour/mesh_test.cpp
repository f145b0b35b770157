#include <gtest/gtest.h>

#include <cmath>

#include "framework/contour/ContourMesh.h"

using contour::Contour;
using engine::Vector2;
using engine::Vector3;

namespace {

Contour Square(float s, float z = 0.0f) { return {{-s, -s, z}, {s, -s, z}, {s, s, z}, {-s, s, z}}; }

}  // namespace

TEST(ContourMesh, SquareHasFlatWallsAndAFrontFace) {
  std::vector<Contour> shapes{Square(1.0f, 0.5f)};
  contour::ContourMeshData mesh;
  contour::BuildContourMesh(shapes, 2.0f, Vector2(10, 20), Vector2(2, 4), mesh);
  // 4 front vertices, then two pairs per wall (every 90-degree corner is sharp).
  ASSERT_EQ(mesh.vertices.size(), 4u + 4u * 2u * 2u);
  // Per wall two triangles; one degenerate closing join; two front triangles.
  EXPECT_EQ(mesh.triangles.size(), 3u * (4u * 2u + 2u + 2u));
  ASSERT_EQ(mesh.contoursPath.size(), 1u);
  EXPECT_EQ(mesh.contoursPath[0], (std::vector<int>{0, 1, 2, 3}));
  // Pairs run bottom first: the top of the first pair is H further along +z.
  EXPECT_FLOAT_EQ(mesh.vertices[4].z, 0.5f);
  EXPECT_FLOAT_EQ(mesh.vertices[5].z, 2.5f);
  // Texture coordinates use the object's world position.
  EXPECT_FLOAT_EQ(mesh.uv[0].x, (10.0f - 1.0f) / 2.0f);
  EXPECT_FLOAT_EQ(mesh.uv[0].y, (20.0f - 1.0f) / 4.0f);
  // The front face looks towards -z (the camera), so its normals point there.
  EXPECT_NEAR(mesh.normals[0].z, -1.0f, 1e-4f);
  for (const Vector3& n : mesh.normals) {
    if (n.sqrMagnitude() > 0) {
      EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    }
  }
}

TEST(ContourMesh, ClockwiseContoursAreTurnedAroundInPlace) {
  Contour sq = Square(1.0f);
  std::vector<Contour> shapes{Contour(sq.rbegin(), sq.rend())};
  contour::ContourMeshData mesh;
  contour::BuildContourMesh(shapes, 1.0f, Vector2(), Vector2(1, 1), mesh);
  EXPECT_FALSE(contour::HasClockwise(shapes[0]));
  EXPECT_GT(contour::SignedArea2(shapes[0]), 0.0);
}

TEST(ContourMesh, CornersOf135DegreesGetTheirOwnPairAndWiderOnesShare) {
  // A triangle-like outline with one corner of the given angle at the origin; other corners sharp.
  auto pairsFor = [](double degrees) {
    double a = degrees * 3.14159265358979323846 / 180.0;
    Contour c{{0, 0, 0}, {1, 0, 0}, {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0}};
    // Turn it counter-clockwise (x to the right of the corner is the first neighbour).
    std::vector<Contour> shapes{Contour{c[0], c[2], c[1]}};
    if (!contour::HasClockwise(shapes[0])) shapes[0] = c;
    contour::ContourMeshData mesh;
    contour::BuildContourMesh(shapes, 1.0f, Vector2(), Vector2(1, 1), mesh);
    return (mesh.vertices.size() - 3) / 2;
  };
  EXPECT_NEAR(contour::CornerAngle({1, 0, 0}, {0, 0, 0}, {-1, 1, 0}), 135.0, 1e-9);
  // Three corners of 135 degrees or less: two pairs each.
  EXPECT_EQ(pairsFor(135.0), 6u);
  // One wide corner: its two walls share one pair there.
  EXPECT_EQ(pairsFor(136.0), 5u);
}

TEST(ContourMesh, SmoothOutlineSharesOnePairPerCorner) {
  Contour circle;
  for (int i = 0; i < 24; ++i) {
    double a = i * 15.0 * 3.14159265358979323846 / 180.0;
    circle.push_back(Vector3(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0));
  }
  std::vector<Contour> shapes{circle};
  contour::ContourMeshData mesh;
  contour::BuildContourMesh(shapes, 1.0f, Vector2(), Vector2(1, 1), mesh);
  EXPECT_EQ(mesh.vertices.size(), 24u + 24u * 2u);
  EXPECT_EQ(mesh.triangles.size(), 3u * (24u * 2u + 22u));
}
