/*
 * Grows one ribbon mesh a row at a time. Reset fixes the number of points per row and lays the
 * first row; AddRow then joins new rows to it, while sums_ runs parallel to the vertices.
 */
#include "games/common/PaperTrail.h"

#include <algorithm>

namespace LooGames {

using engine::Vector3;

PaperTrail::PaperTrail() : mesh_(std::make_shared<engine::Mesh>()) { mesh_->MarkDynamic(); }

void PaperTrail::Reset(const std::vector<Vector3>& row) {
  mesh_->Clear();
  sums_.clear();
  // Points beyond MAX_POINTS are dropped. An empty row leaves the trail empty, and AddRow does
  // nothing until the next Reset.
  points_ = std::min(static_cast<int>(row.size()), MAX_POINTS);
  rows_ = 0;
  startPos_ = 0;
  if (points_ == 0) return;
  auto& v = mesh_->EditVertices();
  auto& uv = mesh_->EditUVs();
  auto& n = mesh_->EditNormals();
  for (int i = 0; i < points_; ++i) {
    v.push_back(row[i]);
    uv.emplace_back(row[i].x, row[i].z);
    sums_.emplace_back();
    n.push_back(Vector3().normalized());
  }
  rows_ = 1;
  mesh_->MarkChanged();
}

void PaperTrail::AddRow(const std::vector<Vector3>& row) {
  // With a single point per row there is no face to build.
  if (rows_ == 0 || static_cast<int>(row.size()) < points_ || points_ < 2) return;
  auto& v = mesh_->EditVertices();
  auto& t = mesh_->EditTriangles();
  auto& uv = mesh_->EditUVs();
  auto& n = mesh_->EditNormals();
  for (int i = 0; i < points_; ++i) {
    v.push_back(row[i]);
    uv.emplace_back(row[i].x, row[i].z);
    sums_.emplace_back();
    n.emplace_back();
  }
  const uint32_t s = static_cast<uint32_t>(startPos_);
  const size_t firstNew = t.size();
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(points_); ++i) {
    // With two points and s = 0 this gives (0, 1, 3) and (3, 2, 0).
    const uint32_t tri[6] = {s + i, s + i + 1, s + i + 3, s + i + 3, s + i + 2, s + i};
    t.insert(t.end(), tri, tri + 6);
  }
  // Only the new faces change any sum, each added in triangle order as the full recompute does.
  for (size_t k = firstNew; k + 2 < t.size(); k += 3) {
    const uint32_t a = t[k], b = t[k + 1], c = t[k + 2];
    // The cross product's length is twice the face's area, so larger faces weigh more in the
    // normal.
    const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    sums_[a] += face;
    sums_[b] += face;
    sums_[c] += face;
  }
  for (size_t i = s; i < v.size(); ++i) n[i] = sums_[i].normalized();
  // Moved only after the faces and normals are done, since they need the previous row's start.
  startPos_ += points_;
  ++rows_;
  mesh_->MarkChanged();
}

}  // namespace LooGames
