// A wall across part of the course: the first stacked toilet to touch it is knocked off.
#pragma once

#include "games/SurfGame/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace SurfGame {

class Wall : public GameItem, public engine::CollisionReceiver {
 public:
  bool isActive = true;  // it still takes a toilet

  void BeginGame() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace SurfGame
