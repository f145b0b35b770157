// The pointer-event ray caster for 3D physics objects, with its hits kept: a cast that finds
// nothing leaves the hits of the last successful cast in place, so a texture coordinate stays
// readable after the pointer slips off the object. Attach it to a camera object (or anywhere;
// without a camera of its own it casts through the main camera). While enabled it is one of the
// event system's ray casters.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Camera;
}

namespace Brivolt {

class MyPhysicsRaycaster;

struct RaycastResult {
  engine::Ref<engine::GameObject> gameObject;
  MyPhysicsRaycaster* module = nullptr;
  float distance = 0.0f;
  int index = 0;
  engine::Vector3 worldPosition;
  engine::Vector3 worldNormal;
  engine::Vector2 screenPosition;
  int displayIndex = 0;
};

class MyPhysicsRaycaster : public engine::Behaviour {
 public:
  std::uint32_t eventMask = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"
  // Above 0: casts into the reusable buffer of that many hits; 0 collects every hit.
  int maxRayIntersections = 0;

  std::vector<engine::RaycastHit> m_Hits;
  std::vector<engine::RaycastHit> m_cacheHits;  // nearest first

  // Casts through the screen point; appends one result per hit, nearest first.
  void Raycast(engine::Vector2 screenPosition, std::vector<RaycastResult>& resultAppendList);
  void Raycast(const engine::Ray& ray, float maxDistance, engine::Vector2 screenPosition,
               std::vector<RaycastResult>& resultAppendList);
  // Texture coordinate of the nearest hit of the last successful cast, or (0, 0).
  engine::Vector2 GetHitTexCoord() const;

  engine::Camera* eventCamera() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int raycasterId = 0;
};

}  // namespace Brivolt
