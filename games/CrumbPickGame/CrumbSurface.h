// What the two crumb behaviours share: every vertex of the object's mesh becomes a crumb (a copy
// of the crumb template, tagged "TouchTag", parented to the object); a tap, or a held pointer,
// on a crumb removes it, one per frame under the pointer; a surface with fewer than
// cleanPercentage % of its crumbs left is clean.
//
// A crumb is always removed through its own surface, whichever surface's ray found it, so no
// surface keeps an entry for a crumb that is gone.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Camera;
}

namespace CrumbPickGame {

class CrumbSurface : public engine::Behaviour {
 public:
  static constexpr const char* TOUCH_TAG = "TouchTag";

  std::vector<engine::Ref<engine::GameObject>> TouchPoints;
  std::string crumb;  // the crumb template's path
  float maxTouchPoints = 0;
  bool canDrag = true;
  float cleanPercentage = 11;

  // The surface a crumb belongs to, or null.
  static CrumbSurface* OwnerOf(engine::GameObject* crumbObject);
  // Removes the crumb from the list when it is there and checks whether the surface is clean;
  // true when it was in the list.
  bool RemoveCrumb(engine::GameObject* crumbObject);
  // Crumbs left, in per cent of those spawned.
  float RemainingPercent() const;
  bool IsClean() const { return RemainingPercent() < cleanPercentage; }

 protected:
  void SpawnCrumbs();
  // The per-frame step through the camera: touch 0 just begun, then the held primary button.
  void PickStep(engine::Camera* camera);
  virtual void OnCrumbSpawned(engine::GameObject& /*crumbObject*/) {}
  virtual void OnRemaining(float /*percent*/) {}
  virtual void OnClean() = 0;

 private:
  void PickAt(engine::Camera& camera, engine::Vector2 screen);
};

}  // namespace CrumbPickGame
