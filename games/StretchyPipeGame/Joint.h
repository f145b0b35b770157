// One physical joint of the hose, with the ring of points that makes the tube's cross-section
// there. Every frame of play it turns towards its next orientation; the free end alone plugs
// into openings: touching an unlocked opening's "DropItem" volume snaps it in, leaving one reports it.
#pragma once

#include <functional>
#include <vector>

#include "games/StretchyPipeGame/GameItem.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace StretchyPipeGame {

class Connector;

class Joint : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float ROTATION_RATE = 5.0f;
  static constexpr float TOUCH_ZONE_PRESSED = 50.0f;  // side of the touch zone while held
  static constexpr float TOUCH_ZONE_IDLE = 1.0f;
  static constexpr float TOUCH_ZONE_DEPTH = 0.02f;

  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::BoxCollider> touchZone;  // the free end only
  std::vector<engine::Ref<engine::Transform>> ringPoints;
  engine::Quaternion nextRotation;
  bool IsLastBody = false;
  std::function<void(Connector*)> PipeConnectAction;
  std::function<void(Connector*)> PipeDisconnectAction;
  int inputPointLayer = -1;

  void OnCreated() override;
  void UpdateGame(float dt) override;
  void IncreaseTouchZoneSize();
  void DecreaseTouchZone();
  void SetNextRotation(engine::Quaternion rotation) { nextRotation = rotation; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  Connector* OpeningOf(engine::Collider& other) const;
};

}  // namespace StretchyPipeGame
