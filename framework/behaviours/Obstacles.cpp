/*
 * Each obstacle records its starting pose in Start, then advances one signed offset per frame and
 * rebuilds the pose from the start plus that offset. Changes made elsewhere to the driven position
 * or angles are therefore overwritten. ReflectStep takes speed by reference and negates it at a
 * bound, so the sign of speed is the current direction of travel.
 */
#include "framework/behaviours/Obstacles.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

namespace Brivolt {

using engine::Vector2;
using engine::Vector3;

void ObstacleMove::Start() {
  if (!moveObject) return;
  Vector3 p = moveObject->localPosition();
  startPosition = {p.x, p.y};
  float z = moveObject->localEulerAngles().z * engine::Mathf::Deg2Rad;
  moveDirection = {std::cos(z), std::sin(z)};
  moveDistance_ = 0.0f;
}

void ObstacleMove::Update() {
  if (!isMoving || !moveObject) return;
  engine::Transform* t = moveObject.Get();
  // With limit 1, offset 0.9 and a step of 0.3, the sum 1.2 passes the bound, the leftover step is
  // -0.2 and the offset ends at 0.8.
  ReflectStep(moveDistance_, speed, engine::Time::deltaTime(), limitDistance, [&](int bound) {
    Vector3 s = t->localScale();
    // Mirrors only when the sign of the x scale matches the bound, so the object turns once at
    // each end.
    if (isFlip && ((bound > 0 && s.x > 0) || (bound < 0 && s.x < 0))) t->SetLocalScale({-s.x, s.y, s.z});
  });
  Vector2 p = startPosition + moveDirection * moveDistance_;
  t->SetLocalPosition({p.x, p.y, 0.0f});
}

void ObstacleMoveX::Start() {
  if (!moveObject) return;
  startPosition = moveObject->localPosition();
  float y = moveObject->localEulerAngles().y * engine::Mathf::Deg2Rad;
  moveDirection = {std::cos(y), 0.0f, std::sin(y)};
  moveDistance = 0.0f;
}

void ObstacleMoveX::Update() {
  if (!isMoving || !moveObject) return;
  engine::Transform* t = moveObject.Get();
  ReflectStep(moveDistance, speed, engine::Time::deltaTime(), limitDistance, [&](int bound) {
    // Starting with direction 1, the upper bound adds 180 degrees and the lower one takes them
    // away again. The path is unaffected because moveDirection was fixed in Start.
    if (!isFlip || (bound > 0) != (direction > 0)) return;
    Vector3 e = t->localEulerAngles();
    e.y += direction * 180.0f;
    t->SetLocalEulerAngles(e);
    direction = -direction;
  });
  t->SetLocalPosition(startPosition + moveDirection * moveDistance);
}

void ObstacleRotate::Start() {
  if (!rotateObject) return;
  Vector3 e = rotateObject->localEulerAngles();
  startAngle = AboutZ() ? e.z : e.y;
  rotation_ = 0.0f;
}

void ObstacleRotate::Update() {
  if (!rotateObject) return;
  float dt = engine::Time::deltaTime();
  if (limitAngle > 0) {
    ReflectStep(rotation_, speed, dt, limitAngle, [](int) {});
  } else {
    float a = rotation_ + dt * speed;
    // Wraps into [0, 360): 370 becomes 370 - 720 = -350, then 10; -30 becomes 330.
    a = a - std::ceil(a / 360.0f) * 360.0f;
    if (a < 0) a += 360.0f;
    rotation_ = a;
  }
  float angle = startAngle + rotation_;
  rotateObject->SetLocalEulerAngles(AboutZ() ? Vector3(0, 0, angle) : Vector3(0, angle, 0));
}

}  // namespace Brivolt
