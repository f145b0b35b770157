/*
 * Does for 2D bodies what the settings, pose and force calls need, and adds the global Physics2D
 * functions below. Setters store their value and then forward it if Built() yields a world;
 * getters of simulated state ask the world and fall back to zero, false or the transform. Angles
 * are in degrees about z. The Physics2D functions act on the current system, and with none they
 * return defaults and drop changes.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2DSystem.h"

namespace engine {

namespace {
// The body's turn about z in (-180, 180], as the 2D world keeps it.
float AngleOf(const Transform* t) {
  // An angle of 270 becomes -90, while 180 stays 180.
  float z = t->eulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}
}  // namespace

PhysicsWorld2D* Rigidbody2D::Built() const {
  World* w = gameObject->world();
  auto* s = w ? w->GetSystem<Physics2DSystem>() : nullptr;
  if (!s || !isActiveAndEnabled()) return nullptr;
  // Flushes the system only when this body has changes waiting or no handle yet. A handle still 0
  // after that means no body could be made, and callers get null.
  if (dirty || !body) s->Flush();
  return body ? &s->world2D() : nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type = t;
  // The mass goes in after the type, so the stored mass is the last thing applied to the changed
  // body.
  if (PhysicsWorld2D* w = Built()) w->SetType(body, t), w->SetMass(body, massValue);
}

void Rigidbody2D::SetMass(float m) {
  massValue = m;
  if (PhysicsWorld2D* w = Built()) w->SetMass(body, m);
}

void Rigidbody2D::SetGravityScale(float g) {
  gravityScaleValue = g;
  if (PhysicsWorld2D* w = Built()) w->SetGravityScale(body, g);
}

void Rigidbody2D::SetDrag(float d) {
  dragValue = d;
  if (PhysicsWorld2D* w = Built()) w->SetDamping(body, dragValue, angularDragValue);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDragValue = d;
  if (PhysicsWorld2D* w = Built()) w->SetDamping(body, dragValue, angularDragValue);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  fixedRotation = f;
  if (PhysicsWorld2D* w = Built()) w->SetFixedRotation(body, f);
}

Vector2 Rigidbody2D::velocity() const {
  PhysicsWorld2D* w = Built();
  return w ? w->GetVelocity(body) : Vector2();
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (PhysicsWorld2D* w = Built()) w->SetVelocity(body, v);
}

float Rigidbody2D::angularVelocity() const {
  PhysicsWorld2D* w = Built();
  return w ? w->GetAngularVelocity(body) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float v) {
  if (PhysicsWorld2D* w = Built()) w->SetAngularVelocity(body, v);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (PhysicsWorld2D* w = Built()) w->AddForce(body, force, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (PhysicsWorld2D* w = Built()) w->AddTorque(body, torque, mode);
}

Vector2 Rigidbody2D::position() const {
  Vector2 p;
  float a = 0.0f;
  if (PhysicsWorld2D* w = Built(); w && w->GetPose(body, p, a)) return p;
  Vector3 t = transform->position();
  return {t.x, t.y};
}

float Rigidbody2D::rotation() const {
  Vector2 p;
  float a = 0.0f;
  if (PhysicsWorld2D* w = Built(); w && w->GetPose(body, p, a)) return a;
  return AngleOf(transform);
}

void Rigidbody2D::MovePosition(Vector2 p) {
  // Saves the current angle only when no target is waiting. MovePosition to (3, 0) and then
  // MoveRotation(90) therefore leaves (3, 0) and 90 both set. The target is recorded even without
  // a body, since rotation() can then read the transform.
  if (!hasMoveTarget) moveAngle = rotation();
  movePosition = p;
  hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float angleDeg) {
  if (!hasMoveTarget) movePosition = position();
  moveAngle = angleDeg;
  hasMoveTarget = true;
}

bool Rigidbody2D::IsSleeping() const {
  PhysicsWorld2D* w = Built();
  return w && w->IsSleeping(body);
}

void Rigidbody2D::OnEnable() {
  if (Physics2DSystem* s = Physics2DSystem::Of(gameObject->world())) s->Add(this);
}

void Rigidbody2D::OnDisable() {
  // The world may already be null here, in which case there is no system to leave.
  if (World* w = gameObject->world())
    if (auto* s = w->GetSystem<Physics2DSystem>()) s->Remove(this);
}

namespace Physics2D {

Vector2 gravity() {
  Physics2DSystem* s = Physics2DSystem::Current();
  // The fallback matches ordinary earth gravity, so callers get a usable value before a system
  // exists.
  return s ? s->world2D().GetGravity() : Vector2(0, -9.81f);
}

void SetGravity(Vector2 g) {
  if (Physics2DSystem* s = Physics2DSystem::Current()) s->world2D().SetGravity(g);
}

bool autoSimulation() {
  Physics2DSystem* s = Physics2DSystem::Current();
  return s ? s->autoSimulation : true;
}

void SetAutoSimulation(bool on) {
  if (Physics2DSystem* s = Physics2DSystem::Current()) s->autoSimulation = on;
}

void Simulate(float step) {
  if (Physics2DSystem* s = Physics2DSystem::Current()) s->Simulate(step);
}

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Physics2DSystem* s = Physics2DSystem::Current();
  if (!s) return;
  // The layer table changes first, so that RefilterPairs works with the new rule and not the old
  // one.
  s->world2D().Layers().IgnoreLayerCollision(layer1, layer2, ignore);
  s->world2D().RefilterPairs();
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
  Physics2DSystem* s = Physics2DSystem::Current();
  return s ? s->world2D().Layers().GetIgnoreLayerCollision(layer1, layer2) : false;
}

}  // namespace Physics2D

}  // namespace engine
