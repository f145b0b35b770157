// The trigger zones of the rolling track: the finish (WinPos), the zone carried ahead of the roll
// that sets obstacles off (ActiveItem) and the clean-up zone behind it (DestroyPosition).
#pragma once

#include "games/DriveTP1Game/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace DriveTP1Game {

// An object whose name holds "win" entering it wins the run.
class WinPos : public GameItem, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// An object with an ActionItem not yet active entering it sets that action off.
class ActiveItem : public GameItem, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Anything entering it is destroyed (what the roll has passed).
class DestroyPosition : public GameItem, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace DriveTP1Game
