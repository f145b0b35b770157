#pragma once
// A flat ribbon along a sampled path for the render layer: two vertices per path point, half the
// width to each side across the path's up, texture u 0..1 across and v running with distance.
// `RoadMesh` keeps one such mesh on its object (a MeshFilter) and rebuilds it on every change
// of its path; its vertices are in the object's local space, so the road may sit anywhere.
#include <memory>

#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/paths/PathChanged.h"
#include "platform/paths/VertexPath.h"
#include "platform/render/scene/Material.h"

namespace engine {
class Transform;
}

namespace engine::paths {

class PathCreator;

struct RoadStyle {
  float width = 1.0f;
  // Texture repeats per world unit along the path.
  float tiling = 1.0f;
  // Raised this far along up, so the road draws over a floor at the path's height.
  float lift = 0.01f;
};

// Fills `mesh` (vertices, uv, triangles, normals); `toLocal` maps world points into the mesh's
// space (none: world space). A path of fewer than two points leaves the mesh empty.
void BuildRoadMesh(const VertexPath& path, const RoadStyle& style, Mesh& mesh, const Transform* toLocal = nullptr);

class RoadMesh : public Component {
 public:
  RoadStyle style;

  // Draws the path's road from now on: rebuilds now and at each change of the path.
  void Attach(PathCreator* creator);
  void Regenerate();
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  PathCreator* creator() const { return creator_.Get(); }

  void OnDestroy() override { onChange_.Release(); }

 private:
  Ref<PathCreator> creator_;
  PathSubscription onChange_;
  std::shared_ptr<Mesh> mesh_;
};

// Puts a drawn road on the path's own object: a MeshFilter, a MeshRenderer with `material` and
// a RoadMesh attached to the path.
RoadMesh* AddRoad(PathCreator& creator, MaterialPtr material, RoadStyle style = {});

}  // namespace engine::paths
