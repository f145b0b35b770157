// An obstacle standing among the shelf rolls; "die" plays when the cart hits it.
#pragma once

#include "games/ShoppingGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
}

namespace ShoppingGame {

class ObstacleItem : public GameItem {
 public:
  engine::Ref<engine::Animator> _anim;  // trigger "die"

  void OnCollisionMe();
};

}  // namespace ShoppingGame
