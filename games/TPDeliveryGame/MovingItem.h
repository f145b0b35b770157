// The flying roll: while moving it runs along its path at `speed`, its height held at the floor,
// turned along the path. The target character stops it and scores; an obstacle knocks it away
// and loses; a roll left at the path's end without reaching anyone loses too. When its path is
// edited it carries on from the nearest point of the new path; its subscription to the path goes
// when the path is replaced or the roll is destroyed.
#pragma once

#include "games/TPDeliveryGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/paths/PathChanged.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class Rigidbody;
namespace paths {
class PathCreator;
}
}  // namespace engine

namespace TPDeliveryGame {

class MovingItem : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float FLIGHT_HEIGHT = 0.2f;
  static constexpr float DESTROY_AFTER_HIT_SECONDS = 2.0f;
  // At the path's end the roll waits this long for the receiver's contact before it counts as a miss.
  static constexpr float MISS_GRACE_SECONDS = 0.1f;

  engine::Ref<engine::paths::PathCreator> pathCreator;
  engine::Ref<engine::Rigidbody> body;
  float distanceTravelled = 0;
  float speed = 5;
  bool isMoving = false;
  float ForcePower = 100;

  void SetPath(engine::paths::PathCreator* creator);
  void OnStartMove();
  void UpdateGame(float dt) override;
  void OnTriggerEnter(engine::Collider& other) override;
  bool HasHit() const { return hit; }

 protected:
  void OnDestroyed() override { onPathChanged.Release(); }

 private:
  void OnPathChanged();
  void OnObstacle();

  engine::paths::PathSubscription onPathChanged;
  float atEndFor = 0;
  bool hit = false;
};

}  // namespace TPDeliveryGame
