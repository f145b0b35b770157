// Objects and cameras that keep their offset to a followed object.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace Brivolt {

// Smooth follow: each frame moves the frame time's fraction of the way to the offset target.
class ObjectFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tfFlowObject;
  bool isMoving = true;

  // Re-captures the offset after a level moved things.
  void OnUpdatePosition();

 protected:
  void Awake() override { OnUpdatePosition(); }
  // Made outside a scene build, the followed object may be set only after creation.
  void Start() override {
    if (!captured) OnUpdatePosition();
  }
  void Update() override;

 private:
  engine::Vector3 currentPos, dtPos, lastPos;
  bool captured = false;
};

// Keeps the offset captured at creation in y and z, and in x when isFollowX.
class FollowObject : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tfFollower;
  bool isFollowX = true;

 protected:
  void Awake() override;
  void Start() override {
    if (!captured) Awake();
  }
  void Update() override;

 private:
  engine::Vector3 detalPos;
  bool captured = false;
};

class CameraFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> tfFollower;

 protected:
  void Awake() override;
  void Start() override {
    if (!captured) Awake();
  }
  void Update() override;

 private:
  engine::Vector3 detalPos;
  bool captured = false;
};

}  // namespace Brivolt
