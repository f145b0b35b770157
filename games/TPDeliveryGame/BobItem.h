// One character of the relay line; the next receiver is its target.
#pragma once

#include "games/TPDeliveryGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace TPDeliveryGame {

class BobItem : public GameItem {
 public:
  bool isTarget = false;
  engine::Ref<engine::Transform> tfHand;

  // Puts the object into this character's hand.
  void OnSetHandel(engine::Transform* object);
};

}  // namespace TPDeliveryGame
