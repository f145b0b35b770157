// The paper trail: rows joined into the triangles the runners expect, a ribbon laid with its right
// edge first faces up, and the incremental normals equal a full recompute at every sample, also
// after the trail starts afresh.
#include <gtest/gtest.h>

#include <cmath>

#include "games/common/PaperTrail.h"

namespace {

using engine::Vector3;
using LooGames::PaperTrail;

// The right and left edge of a roll at distance t along a wiggly, hopping run.
std::vector<Vector3> Row(float t) {
  const float x = std::sin(t * 0.7f) * 2.0f, y = t > 6 && t < 8 ? 1.5f : 0.0f;
  const float heading = std::cos(t * 0.7f) * 1.4f * 0.35f;  // turns with the wiggle
  const Vector3 right(std::cos(heading) * 0.5f, 0, -std::sin(heading) * 0.5f);
  const Vector3 centre(x, y, t);
  return {centre + right, centre - right};
}

void ExpectNormalsOfAFullRecompute(const PaperTrail& trail) {
  engine::Mesh full;
  full.SetVertices(trail.mesh()->vertices());
  full.SetTriangles(trail.mesh()->triangles());
  full.RecalculateNormals();
  ASSERT_EQ(trail.mesh()->normals().size(), full.normals().size());
  for (size_t i = 0; i < full.normals().size(); ++i) {
    // The same sums in the same order: equal to the last bit, not merely close.
    EXPECT_EQ(trail.mesh()->normals()[i].x, full.normals()[i].x) << i;
    EXPECT_EQ(trail.mesh()->normals()[i].y, full.normals()[i].y) << i;
    EXPECT_EQ(trail.mesh()->normals()[i].z, full.normals()[i].z) << i;
  }
}

TEST(PaperTrailTest, RowsJoinIntoQuadsTexturedByWorldXZ) {
  PaperTrail trail;
  trail.Reset({{1, 0, 0}, {-1, 0, 0}});
  trail.AddRow({{1, 0, 1}, {-1, 0, 1}});
  trail.AddRow({{1, 0, 2}, {-1, 0, 2}});
  const std::vector<uint32_t> expected = {0, 1, 3, 3, 2, 0, 2, 3, 5, 5, 4, 2};
  EXPECT_EQ(trail.mesh()->triangles(), expected);
  EXPECT_EQ(trail.rows(), 3);
  EXPECT_EQ(trail.startPos(), 4);
  EXPECT_FLOAT_EQ(trail.mesh()->uv()[5].x, -1);
  EXPECT_FLOAT_EQ(trail.mesh()->uv()[5].y, 2);
  for (const Vector3& n : trail.mesh()->normals()) EXPECT_FLOAT_EQ(n.y, 1) << "a flat ribbon faces up";
}

TEST(PaperTrailTest, IncrementalNormalsEqualAFullRecomputeAtEverySampleAndAfterAReset) {
  PaperTrail trail;
  trail.Reset(Row(0));
  for (int i = 1; i <= 400; ++i) {
    trail.AddRow(Row(i * 0.05f));
    if (i % 37 == 0) ExpectNormalsOfAFullRecompute(trail);
  }
  ExpectNormalsOfAFullRecompute(trail);
  trail.Reset(Row(3));
  EXPECT_EQ(trail.mesh()->vertexCount(), 2);
  EXPECT_TRUE(trail.mesh()->triangles().empty());
  for (int i = 1; i <= 50; ++i) trail.AddRow(Row(3 + i * 0.05f));
  EXPECT_EQ(trail.mesh()->triangles()[0], 0u) << "the next row joins the new first row";
  ExpectNormalsOfAFullRecompute(trail);
}

TEST(PaperTrailTest, ARowOfAnotherSizeOrBeforeTheFirstIsIgnored) {
  PaperTrail trail;
  trail.AddRow({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(trail.mesh()->vertexCount(), 0);
  trail.Reset({{1, 0, 0}, {-1, 0, 0}});
  trail.AddRow({{1, 0, 1}});  // an edge point gone
  EXPECT_EQ(trail.rows(), 1);
  EXPECT_TRUE(trail.mesh()->triangles().empty());
}

}  // namespace
