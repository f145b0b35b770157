/*
 * Eases a hose joint towards its target orientation and plugs the free end into openings. Both
 * trigger handlers filter contacts through OpeningOf; entering fixes the body in the opening
 * before reporting it, while leaving only reports.
 */
#include "games/StretchyPipeGame/Joint.h"

#include <cmath>

#include "framework/game/HapticFeedback.h"
#include "games/StretchyPipeGame/Connector.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace StretchyPipeGame {

using engine::Quaternion;
using engine::Vector3;

void Joint::OnCreated() {
  nextRotation = transform->rotation();
  inputPointLayer = engine::LayerMask::NameToLayer("DropItem");
}

void Joint::UpdateGame(float dt) {
  const Quaternion now = transform->rotation();
  if (std::abs(Quaternion::Dot(now, nextRotation)) >= 1.0f - 1e-7f) return;  // q and -q are one orientation
  // The step is a share of the remaining angle, so the turn slows as it nears the target: at 60
  // frames a second about a twelfth per frame.
  const Quaternion turned = Quaternion::Slerp(now, nextRotation, dt * ROTATION_RATE);
  if (engine::Rigidbody* b = body.Get())
    b->SetRotation(turned);
  else
    transform->SetRotation(turned);
}

void Joint::IncreaseTouchZoneSize() {
  if (engine::BoxCollider* zone = touchZone.Get())
    zone->SetSize({TOUCH_ZONE_PRESSED, TOUCH_ZONE_PRESSED, TOUCH_ZONE_DEPTH});
}

void Joint::DecreaseTouchZone() {
  if (engine::BoxCollider* zone = touchZone.Get()) zone->SetSize({TOUCH_ZONE_IDLE, TOUCH_ZONE_IDLE, TOUCH_ZONE_DEPTH});
}

Connector* Joint::OpeningOf(engine::Collider& other) const {
  if (!IsLastBody || inputPointLayer < 0 || other.gameObject->layer() != inputPointLayer) return nullptr;
  return other.GetComponentInParent<Connector>();
}

void Joint::OnTriggerEnter(engine::Collider& other) {
  Connector* opening = OpeningOf(other);
  if (!opening || opening->IsLocked || !PipeConnectAction) return;
  engine::Rigidbody* b = body.Get();
  if (!b) return;
  // Made kinematic first, so that the link's spring cannot pull the end out of the opening again.
  b->SetKinematic(true);
  b->SetPosition(opening->transform->position());
  const Vector3 forward = Vector3::forward();
  // The half turn reverses the opening's up axis within the plane: an opening with up (0, -1, 0)
  // gives the joint up (0, 1, 0), so its nozzle side points into the pipe.
  nextRotation = Quaternion::LookRotation(forward, Quaternion::AngleAxis(180.0f, forward) * opening->transform->up());
  b->SetRotation(nextRotation);
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactMedium);
  PipeConnectAction(opening);
}

void Joint::OnTriggerExit(engine::Collider& other) {
  Connector* opening = OpeningOf(other);
  if (opening && PipeDisconnectAction) PipeDisconnectAction(opening);
}

}  // namespace StretchyPipeGame
