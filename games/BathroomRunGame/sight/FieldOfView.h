#pragma once
// A guard's view: the arcs it sees, clipped to its cone, drawn as a fan mesh on the floor, and the
// in-view test. The owner component hands in its world position and forward axis each frame;
// this class knows nothing else of the scene.
#include <cstdint>
#include <vector>

#include "games/BathroomRunGame/sight/VisibilityChecker.h"
#include "games/BathroomRunGame/sight/VisibleArc.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/mesh/Mesh.h"

namespace BathroomRunGame {

class FieldOfView {
 public:
  static constexpr float EPSILON = 1e-5f;

  FieldOfView();

  void Init(VisibilityChecker* visibilityChecker, float viewAngle, float viewRange);
  // Recomputes the arcs from the world position and forward axis, then the cone mesh.
  void UpdateVisibility(engine::Vector3 position, engine::Vector3 forward);
  // Whether a point at this plan angle and distance from the origin is seen.
  bool IsInView(float angle, float distance) const;
  void Clear();
  // Clips the arcs to the cone and fills the mesh, as seen from `origin` facing `direction`.
  void SetupMesh(engine::Mesh& mesh, float viewAngle, float viewRange);

  engine::Mesh viewMesh;
  float viewAngle = 90.0f;
  float viewRange = 10.0f;
  std::vector<VisibleArc> visibleArcs;
  VisibilityChecker* visibilityChecker = nullptr;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<uint32_t> triangles;
  engine::Vector2 origin;
  float direction = 0.0f;
  float sinAngle = 0.0f;
  float cosAngle = 1.0f;

 private:
  void AddArcToMesh(const VisibleArc& arc, float range);
  engine::Vector3 ToMeshVertex(engine::Vector2 planPoint) const;

  std::vector<VisibleArc> clippedArcs;
};

}  // namespace BathroomRunGame
