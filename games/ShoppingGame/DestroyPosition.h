// The recycling zone behind the cart: whatever enters it is placed again ahead, obstacles as
// obstacles ("Obstacle" or "Bob"), everything else as shelf rolls.
#pragma once

#include "games/ShoppingGame/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace ShoppingGame {

class DestroyPosition : public GameItem, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ShoppingGame
