// Pointer-driven movers and rotators a level attaches to its objects. Each reads the pointer in
// its own Update; the 0.1-unit threshold lets slow motion accumulate until it counts.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Brivolt {

// Moves by the straight-line swipe length, signed by the horizontal direction alone.
class SwipeMove : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> _cam;
  engine::Ref<engine::Transform> tfRotate;
  bool isMoveX = true;
  bool isMoveY = false;
  bool isTouch = false;
  engine::Vector3 vStarPos;

 protected:
  void Update() override;
};

// Slides the camera's world y (or z) by the pointer's vertical motion, kept within [min, max].
class SwipeMoveCamera : public engine::Behaviour {
 public:
  float min = 0.0f;
  float max = 0.0f;
  engine::Ref<engine::Camera> _cam;
  engine::Ref<engine::Transform> tfRotate;
  bool isMoveY = false;
  bool isTouch = false;
  engine::Vector3 vStarPos;

 protected:
  void Update() override;
};

// Turns by ten degrees per unit of swipe (yaw, or pitch without isRotateY).
class SwipeRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tfRotate;
  bool isRotateY = true;
  engine::Ref<engine::Camera> _cam;
  bool isTouch = false;
  engine::Vector3 vStarPos;

 protected:
  void Update() override;

 private:
  engine::Vector3 WorldPoint() const;
};

// Turns this object about its up axis by the horizontal pointer motion while the main camera's
// ray through the touch meets an object tagged "TouchTag".
class DraggingRotate : public engine::Behaviour {
 public:
  float rotSpeed = 1.0f;
  // Screen pixels to "Mouse X" units (a desktop mouse axis reads a tenth of the pixel motion).
  static constexpr float MOUSE_AXIS_PER_PIXEL = 0.1f;

 protected:
  void Update() override;
};

class AutoRotate : public engine::Behaviour {
 public:
  float speed = 0.0f;  // degrees per second about the object's own up axis

 protected:
  void Update() override;
};

}  // namespace Brivolt
