// One drop, water or fire, moved by the 2D physics. Its contacts count only once it belongs to
// the controller. Water reaching the goal wins and fire there loses; water caught by an
// "Obstacle" trigger is stuck (held where it was caught) and costs a chance; water running into
// a "Fire" object vanishes; a fire drop meeting water puts out that one water drop and itself.
#pragma once

#include "games/WaterFlower/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace WaterFlower {

class WaterItem : public GameItem, public engine::CollisionReceiver2D {
 public:
  static constexpr const char* GOAL_NAME = "winpos";  // compared in lower case
  static constexpr const char* OBSTACLE_TAG = "Obstacle";
  static constexpr const char* FIRE_TAG = "Fire";

  bool isWater = true;
  bool isStuck = false;

  // Still in play: registered, not removed.
  bool IsLive() const { return GetGame() && !IsDeleted(); }
  // Takes the drop out of play at once (no further contacts); the controller destroys it.
  void Remove();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace WaterFlower
