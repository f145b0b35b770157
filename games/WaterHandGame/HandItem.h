// The falling hand: its first contact decides the level; every contact gives a soft thud.
#pragma once

#include "games/WaterHandGame/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace WaterHandGame {

class HandItem : public GameItem, public engine::CollisionReceiver {
 public:
  bool isTouch = false;

  void OnCollisionEnter(const engine::Collision& collision) override;
  // The decision by the other object's name: any letter case, anywhere in it.
  static bool IsButton(const std::string& name);
};

}  // namespace WaterHandGame
