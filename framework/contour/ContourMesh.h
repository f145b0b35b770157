#pragma once
// Builds the slab mesh of a set of contours: a filled front face at the contours' depth and side
// walls reaching `H` further along +z. Engine-free: it fills plain arrays.
#include <cstdint>
#include <vector>

#include "framework/contour/ContourMath.h"

namespace contour {

struct ContourMeshData {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  // Per contour, the indices of its front-face vertices.
  std::vector<std::vector<int>> contoursPath;
};

// Corners this sharp or sharper get their own wall vertices, so the walls meeting there shade flat.
inline constexpr double SHARP_CORNER_DEGREES = 135.0;

// Unsigned corner angle in degrees at `at` between the directions to its neighbours.
double CornerAngle(Vector3 prev, Vector3 at, Vector3 next);

// Turns every clockwise contour around in place (so all run counter-clockwise), then builds the
// mesh. Texture coordinates are (objectPos + vertex) / sizeReal.
void BuildContourMesh(std::vector<Contour>& contours, float H, Vector2 objectPos, Vector2 sizeReal,
                      ContourMeshData& out);

// Reverses clockwise contours in place, as drawing does.
void MakeCounterClockwise(std::vector<Contour>& contours);

}  // namespace contour
