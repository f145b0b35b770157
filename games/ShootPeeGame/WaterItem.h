// The contact volume at the stream's end: tells a sprayable item ("score" in its name) when the
// volume starts and stops touching it.
#pragma once

#include "games/ShootPeeGame/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace ShootPeeGame {

class WaterItem : public GameItem, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override { Touch(other, true); }
  void OnTriggerExit(engine::Collider& other) override { Touch(other, false); }

 private:
  void Touch(engine::Collider& other, bool touching);
};

}  // namespace ShootPeeGame
