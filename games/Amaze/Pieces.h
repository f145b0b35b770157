// The plain components of a maze level: the car, the paint strips, the floor cells and the
// block decorations.
#pragma once

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace Amaze {

// Step tables of the four directions: 0 +y, 1 +x, 2 -y, 3 -x.
inline constexpr int dx[4] = {0, 1, 0, -1};
inline constexpr int dy[4] = {1, 0, -1, 0};

class Car : public engine::Behaviour {
 public:
  float angle = 0;
  float targetAngle = 0;
  float rotateSpeed = 720;  // degrees per second
  std::vector<engine::Ref<engine::Transform>> wheels;
  float wheelRotateSpeed = 900;
  bool isRunning = false;

  void SetGridPosition(int x, int y, int dir);
  void SetRunning(bool running) { isRunning = running; }
  void SetPosition(float x, float z);
  void SetTargetAngle(float degrees) { targetAngle = degrees; }

 protected:
  void Update() override;

 private:
  void ApplyHeading();
};

class FillBlock : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> fillDisplay;  // the part that grows
  engine::Ref<engine::Renderer> fillRenderer;

  void SetDirection(int d);
  void SetPosition(int x, int y);
  void SetFillProgress(float v);
  void SetColor(engine::Color c);
  float Progress() const { return progress; }

 private:
  float progress = 0;
};

class FloorBlock : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objPoop;  // the dirt shown until the cell is cleaned
  bool isColor = false;

  void OnColorMe();
};

// A decoration that goes away the first time the player's car drives into it.
class BlockItem : public engine::Behaviour, public engine::CollisionReceiver {
 public:
  bool hasEnded = false;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Amaze
