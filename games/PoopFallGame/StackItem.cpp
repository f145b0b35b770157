/*
 * Moves a box item by hand along a swaying fall and keeps its transform and its min and max
 * corners in step with position. Beginning a game measures the box and resets position and sway;
 * SetMovementInfo then sets the path, and each UpdateFall adds one step through Move and Place.
 */
#include "games/PoopFallGame/StackItem.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace PoopFallGame {

using engine::Vector2;

void StackItem::OnCreated() { animator = GetComponentInChildren<engine::Animator>(true); }

void StackItem::BeginGame() {
  GameItem::BeginGame();
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    engine::Vector3 s = engine::Vector3::Scale(box->size(), transform->lossyScale());
    size = {s.x, s.y};
  }
  position = {0, 0};
  slideTime = 0.0f;
  lastSlideX = Slide(0.0f);
  Place();
}

// With range 2, t = 0.25 gives -1.5, t = 0.5 gives 0 and t = 1 gives 2; the two halves meet at 0
// when p is 0.5, and t from 1 to 2 runs back.
float StackItem::Slide(float t) const {
  float p = engine::Mathf::PingPong(t, 1.0f);
  float a = -slidePingPongRange, b = slidePingPongRange;
  float p2 = 2 * p;
  if (p2 < 1) return a + (b - a) * 0.5f * p2 * p2;
  float q = p2 - 1;
  return a - (b - a) * 0.5f * (q * (q - 2) - 1);
}

void StackItem::SetMovementInfo(float fall, float range, float speed) {
  fallSpeed = fall;
  slidePingPongRange = range;
  slidePingPongSpeed = speed;
  // The sway starts where the item appears (its begin ran before the range was known).
  lastSlideX = Slide(slideTime);
}

void StackItem::UpdateFall(float dt) {
  slideTime += slidePingPongSpeed * dt;
  float x = Slide(slideTime);
  // Adds just the change in the curve, so the item starts from its own x and drifts up to twice
  // the range to one side.
  Move({x - lastSlideX, -fallSpeed * dt});
  lastSlideX = x;
}

void StackItem::Place() {
  min = {position.x - size.x * 0.5f, position.y};
  max = {position.x + size.x * 0.5f, position.y + size.y};
  transform->SetLocalPosition({position.x, position.y, 0});
}

void StackItem::Move(Vector2 offset) {
  position = position + offset;
  Place();
}

void StackItem::Disappear() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject->AddComponent<engine::Rigidbody>();
  body->SetMass(DISAPPEAR_MASS);
  body->SetUseGravity(true);
  engine::Object::Destroy(gameObject, DISAPPEAR_SECONDS);
}

}  // namespace PoopFallGame
