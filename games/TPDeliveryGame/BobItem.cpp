/*
 * Hangs an object on a character's hand at a fixed offset, unturned; without an object or a hand
 * nothing happens.
 */
#include "games/TPDeliveryGame/BobItem.h"

#include "platform/engine/object/GameObject.h"

namespace TPDeliveryGame {

void BobItem::OnSetHandel(engine::Transform* object) {
  engine::Transform* hand = tfHand.Get();
  if (!object || !hand) return;
  object->SetParent(hand);
  object->SetLocalPosition({0.33f, 0.17f, 0});
  object->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace TPDeliveryGame
