// Base of everything a camera draws. Materials are shared until material()/materials() is
// called, which gives this renderer its own copies (later changes touch only this renderer).
#pragma once

#include <vector>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/scene/Material.h"

namespace engine {

class Camera;
class DrawCollector;

class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;

  const std::vector<MaterialPtr>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  MaterialPtr sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0]; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own copy of its first material (made on first call).
  Material* material();
  std::vector<Material*> materials();

  // Adds this renderer's draws for the camera.
  virtual void Collect(const Camera& camera, DrawCollector& out) = 0;
  // Called once per rendered frame before collection (trails and particles age here).
  virtual void Advance(float /*deltaTime*/) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

  std::vector<MaterialPtr> sharedMaterials_;
  std::vector<bool> ownCopy_;
};

}  // namespace engine
