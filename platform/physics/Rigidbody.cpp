/*
 * Keeps a body's settings and passes them to the 3D physics world. A setter stores its value
 * first, so it stays even when there is no body to receive it, then asks Built() for the world and
 * forwards it. Forces, velocities and sleep have no field here: without a built body their setters
 * do nothing and their getters return zero or false. Pose reads fall back to the transform
 * instead.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
PhysicsSystem* SystemOf(const Component* c) {
  World* w = c->gameObject->world();
  return w ? w->GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

// Build runs on every call, before object is tested, so a body added this frame gets its handle on
// first use. Null means no world, no physics system, a disabled component, or a handle still 0
// after Build. The const_cast lets plain getters trigger the build too.
PhysicsWorld3D* Rigidbody::Built() const {
  PhysicsSystem* s = SystemOf(this);
  if (!s || !isActiveAndEnabled()) return nullptr;
  s->Build(const_cast<Rigidbody*>(this));
  return object != 0 ? &s->world3D() : nullptr;
}

void Rigidbody::MarkDirty() {
  if (PhysicsSystem* s = SystemOf(this)) s->MarkDirty(this);
}

void Rigidbody::SetMass(float m) {
  // Zero, negative and NaN masses all fail the comparison and become 1e-7, so the stored mass is
  // above zero.
  massValue = m > 0.0f ? m : 1e-7f;
  if (PhysicsWorld3D* w = Built()) w->SetMass(object, massValue);
}

void Rigidbody::SetUseGravity(bool g) {
  gravity = g;
  if (PhysicsWorld3D* w = Built()) w->SetUseGravity(object, g);
}

void Rigidbody::SetKinematic(bool k) {
  // Setting the same value again returns here, which spares the rebuild that MarkDirty asks for.
  if (kinematic == k) return;
  kinematic = k;
  if (PhysicsWorld3D* w = Built()) {
    w->SetKind(object, k ? BodyKind3D::KINEMATIC : BodyKind3D::DYNAMIC);
    // Trigger colliders ride along with the body's kind and mesh shapes change form: rebuild.
    MarkDirty();
  }
}

void Rigidbody::SetDrag(float d) {
  dragValue = d;
  if (PhysicsWorld3D* w = Built()) w->SetDamping(object, dragValue, angularDragValue);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDragValue = d;
  if (PhysicsWorld3D* w = Built()) w->SetDamping(object, dragValue, angularDragValue);
}

void Rigidbody::SetConstraints(std::uint32_t c) {
  constraintBits = c;
  if (PhysicsWorld3D* w = Built()) w->SetConstraints(object, c);
}

Vector3 Rigidbody::velocity() const {
  PhysicsWorld3D* w = Built();
  return w ? w->GetVelocity(object) : Vector3();
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (PhysicsWorld3D* w = Built()) w->SetVelocity(object, v);
}

Vector3 Rigidbody::angularVelocity() const {
  PhysicsWorld3D* w = Built();
  return w ? w->GetAngularVelocity(object) : Vector3();
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
  if (PhysicsWorld3D* w = Built()) w->SetAngularVelocity(object, v);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (PhysicsWorld3D* w = Built()) w->AddForce(object, force, mode);
}

// Turns the force from the body's own axes into world axes, using the simulated rotation when
// there is one.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (PhysicsWorld3D* w = Built()) w->AddForceAtPosition(object, force, position, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (PhysicsWorld3D* w = Built()) w->AddTorque(object, torque, mode);
}

Vector3 Rigidbody::position() const {
  Vector3 p;
  Quaternion r;
  if (PhysicsWorld3D* w = Built(); w && w->GetPose(object, p, r)) return p;
  return transform->position();
}

Quaternion Rigidbody::rotation() const {
  Vector3 p;
  Quaternion r;
  if (PhysicsWorld3D* w = Built(); w && w->GetPose(object, p, r)) return r;
  return transform->rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
  transform->SetPosition(p);
  if (PhysicsWorld3D* w = Built()) {
    w->SetPose(object, p, transform->rotation());
    // Reads the position back from the transform, so the synced copy holds what the transform
    // reports rather than the raw argument.
    syncedPosition = transform->position();
  }
}

void Rigidbody::SetRotation(Quaternion r) {
  transform->SetRotation(r);
  if (PhysicsWorld3D* w = Built()) {
    w->SetPose(object, transform->position(), r);
    syncedRotation = transform->rotation();
  }
}

void Rigidbody::MovePosition(Vector3 p) {
  if (!Built()) return;
  // The step target is a whole pose, so the half not being set is filled from the current one. If
  // a target is already waiting, its rotation is kept: MovePosition followed by MoveRotation in
  // one frame applies both.
  if (!hasMoveTarget) moveRotation = rotation();
  movePosition = p;
  hasMoveTarget = true;
}

void Rigidbody::MoveRotation(Quaternion r) {
  if (!Built()) return;
  if (!hasMoveTarget) movePosition = position();
  moveRotation = r;
  hasMoveTarget = true;
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld3D* w = Built();
  return w ? w->IsSleeping(object) : false;
}

void Rigidbody::Sleep() {
  if (PhysicsWorld3D* w = Built()) w->Sleep(object);
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld3D* w = Built()) w->WakeUp(object);
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Of(gameObject->world())) s->Add(this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = SystemOf(this)) s->Remove(this);
}

void Rigidbody::OnDestroy() {}

}  // namespace engine
