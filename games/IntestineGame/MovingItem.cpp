/*
 * Carries a food along its path and tells the game once it has sunk. OnStartMove opens the travel,
 * UpdateGame advances it by distance each frame, and Arrive closes it once; the game's result
 * waits for that last report.
 */
#include "games/IntestineGame/MovingItem.h"

#include "games/IntestineGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/paths/PathCreator.h"

namespace IntestineGame {

void MovingItem::OnCreated() { SetPath(pathCreator.Get()); }

void MovingItem::SetPath(engine::paths::PathCreator* creator) {
  pathCreator = creator;
  // The new subscription takes the place of the old one; no path means an empty one.
  onPathChanged = creator ? creator->SubscribeChanged([this] { OnPathChanged(); }) : engine::paths::PathSubscription();
}

void MovingItem::OnPathChanged() {
  // A changed path makes the old distance meaningless, so it is worked out again from where the
  // food stands.
  if (engine::paths::PathCreator* c = pathCreator.Get())
    distanceTravelled = c->path().GetClosestDistanceAlongPath(transform->position());
}

void MovingItem::OnStartMove() {
  if (isMoving) return;
  isMoving = true;
  if (engine::Animator* a = _animFood.Get()) a->SetTrigger("move");
}

void MovingItem::UpdateGame(float dt) {
  engine::paths::PathCreator* c = pathCreator.Get();
  if (!GetGame() || !isMoving || arrived || !c) return;
  const engine::paths::VertexPath& path = c->path();
  const float length = path.length();
  // A path of no length has nothing to travel: it arrives on its first frame instead of never.
  if (distanceTravelled < length) {
    distanceTravelled += speed * dt;
    transform->SetPositionAndRotation(path.GetPointAtDistance(distanceTravelled),
                                      path.GetRotationAtDistance(distanceTravelled));
  }
  if (distanceTravelled >= length) Arrive();
}

void MovingItem::Arrive() {
  arrived = true;
  if (engine::Animator* a = _animFood.Get()) a->SetTrigger("end");
  engine::Tweens::Scale(transform, 0.0f, SINK_SECONDS).SetDelay(SINK_DELAY_SECONDS).SetLink(this);
  // Shares the scale tween's delay and length, so both end together and OnDone comes only when the
  // food has shrunk to nothing.
  engine::Tweens::LocalMoveY(transform, transform->localPosition().y - SINK_DEPTH, SINK_SECONDS)
      .SetDelay(SINK_DELAY_SECONDS)
      .SetLink(this)
      .OnComplete([this] {
        if (Game* g = GetGame()) g->OnDone();
      });
}

}  // namespace IntestineGame
