// A mesh drawn with one or more materials (each material draws the whole mesh, in order).
#pragma once

#include <memory>

#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/Component.h"
#include "platform/render/scene/Renderer.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
};

class MeshRenderer : public Renderer {
 public:
  void Collect(const Camera& camera, DrawCollector& out) override;
  // World bounds of the mesh (empty at the object's position without one).
  Bounds bounds() const;
};

}  // namespace engine
