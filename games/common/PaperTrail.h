// The paper ribbon a rolling toilet-paper roll leaves behind: rows of the roll's edge points (world
// positions) joined to the row before, every vertex textured by its (x, z). Normals are kept up to
// date incrementally: a new row adds only its own faces to the per-vertex sums and normalises only
// the two rows those faces touch, so a sample costs the same on a long trail as on a short one and
// the normals equal what a full Mesh::RecalculateNormals gives (same sums in the same order).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/mesh/Mesh.h"

namespace LooGames {

class PaperTrail {
 public:
  static constexpr int MAX_POINTS = 5;  // edge points per row at most

  PaperTrail();

  // Forgets every row and starts again from `row` (the next row is joined to this one).
  void Reset(const std::vector<engine::Vector3>& row);
  // Appends a row joined to the previous one: for each i in [0, points - 2] the triangles
  // (s + i, s + i + 1, s + i + 3) and (s + i + 3, s + i + 2, s + i), s the previous row's first
  // vertex (a quad between the rows for a two-point ribbon). A row of another size is ignored.
  void AddRow(const std::vector<engine::Vector3>& row);

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
  int rows() const { return rows_; }
  // Index of the first vertex of the newest row.
  int startPos() const { return startPos_; }

 private:
  std::shared_ptr<engine::Mesh> mesh_;
  std::vector<engine::Vector3> sums_;  // unnormalised area-weighted face normals per vertex
  int points_ = 0;
  int rows_ = 0;
  int startPos_ = 0;
};

}  // namespace LooGames
