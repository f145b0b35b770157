// A guard's view cone on the floor: the sight library's FieldOfView, fed each frame with this
// object's position and forward axis, its mesh shown by the object's mesh filter.
#pragma once

#include <memory>

#include "games/BathroomRunGame/sight/FieldOfView.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class MeshFilter;
}

namespace BathroomRunGame {

class FieldOfViewComponent : public engine::Behaviour {
 public:
  // The mesh filter shows fov->viewMesh (shared, so it lives as long as either holds it).
  std::shared_ptr<FieldOfView> fov = std::make_shared<FieldOfView>();
  engine::Ref<engine::MeshFilter> viewMeshFilter;

  void Init(VisibilityChecker* checker, float viewAngle, float viewRange);
  void UpdateVisibility();
  bool IsInView(float angle, float distance) const { return fov->IsInView(angle, distance); }
  void Clear() { fov->Clear(); }

 protected:
  void Awake() override;
};

}  // namespace BathroomRunGame
