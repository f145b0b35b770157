// Obstacles that a trigger zone sets off once: DropItem falls from above onto its place, GrowItem
// rises out of the floor, SwichItem shifts another object sideways.
#pragma once

#include "games/DriveTP1Game/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace DriveTP1Game {

class ActionItem : public GameItem {
 public:
  bool isActive = false;
  // Activates once; later calls do nothing.
  void OnActive();
  virtual void OnAction() {}
};

class DropItem : public ActionItem {
 public:
  static constexpr float LIFT = 4.0f;
  static constexpr float DROP_SECONDS = 0.3f;
  float startY = 0;  // its resting local height
  void OnAction() override;

 protected:
  void OnCreated() override;
};

class GrowItem : public ActionItem {
 public:
  static constexpr float HIDDEN_Y = -1.4f;
  static constexpr float GROW_SECONDS = 0.2f;
  float newPos = 1.2f;  // its raised local height
  void OnAction() override;

 protected:
  void OnCreated() override;
};

class SwichItem : public ActionItem {
 public:
  static constexpr float SHIFT_SECONDS = 0.1f;
  engine::Ref<engine::Transform> objSwichItem;
  float newX = -2.0f;  // the shifted object's new local z
  void OnAction() override;
};

}  // namespace DriveTP1Game
