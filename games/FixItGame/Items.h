// The repair levels' items: a button standing for one item, the relay of the scene's animation
// events, and the parts that snap into place on success.
#pragma once

#include "games/FixItGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace FixItGame {

class ButtonClickItem : public GameItem, public engine::IPointerDownHandler {
 public:
  bool isCorrect = false;
  engine::Ref<engine::GameObject> objItem;  // the item that flies in
  engine::Ref<engine::Animator> _btnAnim;   // trigger "active"

  void OnClickMe();
  void OnAnimationDone() {}
  void OnPointerDown(engine::PointerEventData& data) override;
};

class CameraShakeAnimation : public GameItem {
 public:
  engine::Ref<engine::Animator> _bobAnim;  // trigger "sit"

  void OnCameraShake();
  void OnBobJump();
};

class MovingItem : public GameItem {
 public:
  virtual void OnActive(float time = 0.1f) { (void)time; }

 protected:
  bool isActive = false;
};

class PositionItem : public MovingItem {
 public:
  engine::Vector3 correctPos;
  void OnActive(float time = 0.1f) override;
};

class RotateItem : public MovingItem {
 public:
  engine::Vector3 correctRotate;
  void OnActive(float time = 0.1f) override;
};

}  // namespace FixItGame
