/*
 * Each follower stores its own position minus the target's, then adds that offset to the target's
 * position in Update. The captured flag is set only when a target was present, which lets Start
 * repeat a capture that Awake had to skip.
 */
#include "framework/behaviours/Followers.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

namespace Brivolt {

using engine::Vector3;

void ObjectFollow::OnUpdatePosition() {
  if (!tfFlowObject) return;
  currentPos = transform->position() - tfFlowObject->position();
  dtPos = Vector3::zero();
  lastPos = tfFlowObject->position();
  captured = true;
}

void ObjectFollow::Update() {
  if (!isMoving || !tfFlowObject) return;
  // At a frame time of 0.02 this covers 2% of the remaining gap, so the object trails a moving
  // target.
  transform->SetPosition(
      Vector3::Lerp(transform->position(), tfFlowObject->position() + currentPos, engine::Time::deltaTime()));
}

void FollowObject::Awake() {
  if (!tfFollower) return;
  detalPos = transform->position() - tfFollower->position();
  captured = true;
}

void FollowObject::Update() {
  if (!tfFollower) return;
  Vector3 target = tfFollower->position() + detalPos;
  Vector3 own = transform->position();
  transform->SetPosition({isFollowX ? target.x : own.x, target.y, target.z});
}

void CameraFollow::Awake() {
  if (!tfFollower) return;
  detalPos = transform->position() - tfFollower->position();
  captured = true;
}

void CameraFollow::Update() {
  if (tfFollower) transform->SetPosition(tfFollower->position() + detalPos);
}

}  // namespace Brivolt
