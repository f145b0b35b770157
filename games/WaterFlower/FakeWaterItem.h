// A short-lived drop for effects: its fall is capped at 8 units a second and, with a LifeTime
// that is not negative, it switches itself off once older than that. Switching it on or off
// shows or hides its visible object and clears its trail.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace WaterFlower {

class FakeWaterItem : public engine::Behaviour {
 public:
  static constexpr float MAX_FALL_SPEED = 8.0f;

  engine::Ref<engine::GameObject> MObject;
  float LifeTime = -1.0f;  // seconds; negative lives forever
  float delta = 0.0f;      // age
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::TrailRenderer> trail;
  bool witinTarget = false, fill = false, stroke = false;

  bool Active() const { return _active; }
  void SetActive(bool value);

 protected:
  void Update() override;

 private:
  bool _active = true;
};

}  // namespace WaterFlower
