// One food to pick. A tap of the primary pointer asks the controller; when the tap counts, this
// food's mover starts. A wrong food, once its move is done, plays "die".
#pragma once

#include "games/IntestineGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
}

namespace IntestineGame {

class MovingItem;

class ClickItem : public GameItem, public engine::IPointerDownHandler {
 public:
  bool isCorrect = false;
  engine::Ref<engine::Animator> _anim;      // trigger "die"
  engine::Ref<MovingItem> _movingPath;      // its mover, optional
  bool isClick = false;
  bool isComplete = false;

  void OnClickMe();
  void OnPointerDown(engine::PointerEventData& data) override;
  void UpdateGame(float dt) override;
};

}  // namespace IntestineGame
