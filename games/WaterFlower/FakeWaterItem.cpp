/*
 * Caps a drop's fall speed and retires it by age, both only while it is active.
 */
#include "games/WaterFlower/FakeWaterItem.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/scene/LineRenderer.h"

namespace WaterFlower {

void FakeWaterItem::SetActive(bool value) {
  _active = value;
  if (engine::GameObject* o = MObject.Get()) o->SetActive(value);
  if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void FakeWaterItem::Update() {
  if (!_active) return;
  if (engine::Rigidbody2D* b = body.Get()) {
    engine::Vector2 v = b->velocity();
    if (v.y < -MAX_FALL_SPEED) b->SetVelocity({v.x, -MAX_FALL_SPEED});
  }
  if (LifeTime >= 0) {
    // The age is tested before it grows: with LifeTime 1 and steps of 0.25, the fifth update
    // reaches 1.25 and the sixth switches the drop off.
    if (delta > LifeTime) {
      // Lets the next activation start from age zero.
      delta = 0;
      SetActive(false);
    } else {
      delta += engine::Time::deltaTime();
    }
  } else {
    delta += engine::Time::deltaTime();
  }
}

}  // namespace WaterFlower
