// The thing that travels down one choice's path: started once, it runs at `speed` to the path's
// end (its position and rotation taken from the path), plays its end reaction, waits, then
// shrinks and sinks, and tells the controller. A path of no length ends it at once. When the
// path is edited it carries on from the point of the new path closest to where it is.
#pragma once

#include <memory>

#include "games/IntestineGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/paths/PathChanged.h"

namespace engine {
class Animator;
namespace paths {
class PathCreator;
}
}  // namespace engine

namespace IntestineGame {

class MovingItem : public GameItem {
 public:
  static constexpr float SINK_DELAY_SECONDS = 0.5f;
  static constexpr float SINK_SECONDS = 0.5f;
  static constexpr float SINK_DEPTH = 2.0f;

  engine::Ref<engine::paths::PathCreator> pathCreator;
  engine::Ref<engine::Animator> _animFood;  // optional: "move" and "end"
  float distanceTravelled = 0;
  float speed = 5;
  bool isMoving = false;

  // Sets the path and follows its edits (the previous path's subscription is released).
  void SetPath(engine::paths::PathCreator* creator);
  void OnStartMove();
  void UpdateGame(float dt) override;
  bool HasArrived() const { return arrived; }

 protected:
  void OnCreated() override;

 private:
  void OnPathChanged();
  void Arrive();

  engine::paths::PathSubscription onPathChanged;
  bool arrived = false;
};

}  // namespace IntestineGame
