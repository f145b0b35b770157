// Moves its object along a path at `speed` from the run's start, turned with the path, and stops
// at the path's end. When the path is edited it picks up at the distance closest to where the
// object is; the subscription goes with the follower.
#pragma once

#include "games/DriveTP1Game/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/paths/PathChanged.h"

namespace engine::paths {
class PathCreator;
}

namespace DriveTP1Game {

class PathFollow : public GameItem {
 public:
  engine::Ref<engine::paths::PathCreator> pathCreator;
  float distanceTravelled = 0;
  float speed = 1.0f;
  bool isMoving = true;

  // Follows this path from now on (and its later edits).
  void SetPath(engine::paths::PathCreator* creator);
  void OnStartMove() { isMoving = true; }
  void OnPathChanged();
  void UpdateGame(float dt) override;
  // Places the object at the current distance.
  void Place();

 protected:
  void Start() override;
  void OnDestroyed() override;

 private:
  engine::paths::PathSubscription onEdit;
};

}  // namespace DriveTP1Game
