// Obstacles that move or swing by themselves. The motion reflects exactly at its ends: the
// overshoot of a step past a bound becomes the first part of the way back, so the object never
// rests on a bound for a frame.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace Brivolt {

// Back and forth along its local z angle in the local x-y plane; its local z becomes 0.
class ObstacleMove : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> moveObject;
  float speed = 1.0f;
  float limitDistance = 1.0f;
  bool isFlip = false;
  bool isMoving = true;

  float moveDistance() const { return moveDistance_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 startPosition;
  engine::Vector2 moveDirection;
  float moveDistance_ = 0.0f;
};

// Back and forth along its local yaw in the local x-z plane; a flip turns it round.
class ObstacleMoveX : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> moveObject;
  float speed = 1.0f;
  float limitDistance = 1.0f;
  bool isFlip = false;
  bool isMoving = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 startPosition;
  engine::Vector3 moveDirection;
  float moveDistance = 0.0f;
  int direction = 1;
};

// Spins about the local y axis, or swings within ±limitAngle when limitAngle > 0.
class ObstacleRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rotateObject;
  float speed = 90.0f;
  float limitAngle = -1.0f;

  float rotation() const { return rotation_; }

 protected:
  void Start() override;
  void Update() override;
  virtual bool AboutZ() const { return false; }

 private:
  float startAngle = 0.0f;
  float rotation_ = 0.0f;
};

// The same about the local z axis.
class ObstacleRotateZ : public ObstacleRotate {
 protected:
  bool AboutZ() const override { return true; }
};

// One reflecting step of value within [-limit, +limit]; speed reverses at a bound. onBound is
// told +1 or -1 for each bound reached. Exposed for the obstacles and their tests.
template <class F>
void ReflectStep(float& value, float& speed, float dt, float limit, F&& onBound) {
  float step = dt * speed;
  for (int guard = 0; guard < 64; ++guard) {
    value += step;
    if (value > limit) {
      onBound(1);
      speed = -speed;
      step = limit - value;
      value = limit;
    } else if (value < -limit) {
      onBound(-1);
      speed = -speed;
      step = -limit - value;
      value = -limit;
    } else {
      break;
    }
  }
}

}  // namespace Brivolt
