/*
 * Moves an object along a path by keeping one number, the distance travelled, and posing the
 * object from it. SetPath stores the path and listens for its edits, each edit resets the
 * distance, and UpdateGame advances it and calls Place.
 */
#include "games/DriveTP1Game/PathFollow.h"

#include <algorithm>

#include "games/DriveTP1Game/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"

namespace DriveTP1Game {

void PathFollow::SetPath(engine::paths::PathCreator* creator) {
  pathCreator = creator;
  // Released before the null check, so clearing the path also ends the old subscription.
  onEdit.Release();
  if (!creator) return;
  // The callback checks this Ref, so an edit reported after the follower is gone does nothing.
  engine::Ref<PathFollow> self = this;
  onEdit = creator->SubscribeChanged([self] {
    if (PathFollow* f = self.Get()) f->OnPathChanged();
  });
}

void PathFollow::Start() {
  // Covers a pathCreator assigned directly, without SetPath.
  if (pathCreator && !onEdit.active()) SetPath(pathCreator.Get());
}

void PathFollow::OnDestroyed() {
  onEdit.Release();
  GameItem::OnDestroyed();
}

void PathFollow::OnPathChanged() {
  if (engine::paths::PathCreator* c = pathCreator.Get())
    distanceTravelled = c->path().GetClosestDistanceAlongPath(transform->position());
}

void PathFollow::Place() {
  engine::paths::PathCreator* c = pathCreator.Get();
  if (!c) return;
  const engine::paths::VertexPath& path = c->path();
  transform->SetPositionAndRotation(path.GetPointAtDistance(distanceTravelled),
                                    path.GetRotationAtDistance(distanceTravelled));
}

void PathFollow::UpdateGame(float dt) {
  Game* g = GetGame();
  engine::paths::PathCreator* c = pathCreator.Get();
  // The run's end (won or lost) stops the roll where it is.
  if (!g || !c || !isMoving || g->GetWillWin()) return;
  const float length = c->path().length();
  if (distanceTravelled >= length) return;
  // With length 10, 9.98 + 1.0 * 0.05 is cut to 10, and the next frame returns above.
  distanceTravelled = std::min(distanceTravelled + speed * dt, length);
  Place();
}

}  // namespace DriveTP1Game
