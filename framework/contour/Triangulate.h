#pragma once
// Ear clipping of one contour's front face, over indices into a shared vertex list.
#include <cstdint>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace contour {

// Appends the triangles of the polygon `indices` (into `vertices`, read in x and y) to `out`.
// Either orientation gives the same triangles; a polygon with no ear left stops early with the
// triangles found so far.
void Triangulate(const std::vector<engine::Vector3>& vertices, const std::vector<int>& indices,
                 std::vector<uint32_t>& out);

}  // namespace contour
