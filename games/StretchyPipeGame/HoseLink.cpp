/*
 * Computes a damped spring force between two neighbouring hose joints and applies it, equal and
 * opposite, to both bodies.
 */
#include "games/StretchyPipeGame/HoseLink.h"

#include "platform/physics/Rigidbody.h"

namespace StretchyPipeGame {

using engine::Vector3;

Vector3 HoseLink::ForceOn(Vector3 selfPosition, Vector3 previousPosition, Vector3 selfVelocity,
                          Vector3 previousVelocity) const {
  const Vector3 along = selfPosition - previousPosition;
  const float length = along.magnitude();
  if (length < 1e-5f) return {};  // on top of each other: no line to pull along
  const Vector3 dir = along / length;
  const float closing = Vector3::Dot(selfVelocity - previousVelocity, dir);
  // With stiffness 60, a resting link 0.7 long against 0.5 pulls `self` back with 12; a shorter
  // one pushes it away.
  return dir * (-stiffness * (length - restLength) - damping * closing);
}

void HoseLink::FixedUpdate() {
  engine::Rigidbody* a = self.Get();
  engine::Rigidbody* b = previous.Get();
  if (!a || !b) return;
  // A kinematic body counts as standing still.
  const Vector3 f = ForceOn(a->position(), b->position(), a->isKinematic() ? Vector3() : a->velocity(),
                            b->isKinematic() ? Vector3() : b->velocity());
  if (!a->isKinematic()) a->AddForce(f);
  if (!b->isKinematic()) b->AddForce(-f);
}

}  // namespace StretchyPipeGame
