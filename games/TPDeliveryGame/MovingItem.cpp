/*
 * Moves the roll along its path by distance and turns contacts into results for the Game. SetPath
 * attaches a path, OnStartMove begins the flight, and UpdateGame advances it until a catch, an
 * obstacle or the grace time at the path's end clears isMoving.
 */
#include "games/TPDeliveryGame/MovingItem.h"

#include "games/TPDeliveryGame/BobItem.h"
#include "games/TPDeliveryGame/Game.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace TPDeliveryGame {

void MovingItem::SetPath(engine::paths::PathCreator* creator) {
  // Setting the same path again keeps the live subscription; a lapsed one is renewed.
  if (creator == pathCreator.Get() && onPathChanged.active()) return;
  pathCreator = creator;
  onPathChanged = creator ? creator->SubscribeChanged([this] { OnPathChanged(); }) : engine::paths::PathSubscription();
}

void MovingItem::OnPathChanged() {
  if (engine::paths::PathCreator* c = pathCreator.Get())
    distanceTravelled = c->path().GetClosestDistanceAlongPath(transform->position());
}

void MovingItem::OnStartMove() {
  isMoving = true;
  atEndFor = 0;
}

void MovingItem::UpdateGame(float dt) {
  engine::paths::PathCreator* c = pathCreator.Get();
  if (!GetGame() || !isMoving || !c) return;
  const engine::paths::VertexPath& path = c->path();
  distanceTravelled += speed * dt;
  engine::Vector3 p = path.GetPointAtDistance(distanceTravelled);
  p.y = FLIGHT_HEIGHT;
  transform->SetPositionAndRotation(p, path.GetRotationAtDistance(distanceTravelled));
  if (distanceTravelled < path.length()) return;
  // Stopped at the end with nobody to catch it: the pass is lost rather than waiting for ever.
  atEndFor += dt;
  // Gives a contact about six frames at 60 a second to arrive.
  if (atEndFor >= MISS_GRACE_SECONDS) {
    // Cleared first, so a miss is reported once.
    isMoving = false;
    if (Game* g = GetGame()) g->OnMissed();
  }
}

void MovingItem::OnTriggerEnter(engine::Collider& other) {
  Game* g = GetGame();
  if (!g || hit) return;
  if (other.CompareTag("Bob")) {
    BobItem* bob = other.GetComponentInParent<BobItem>();
    // The throw starts within the holder's own box, so contacts with anyone but the target are
    // ignored.
    if (!bob || !bob->isTarget || !isMoving) return;
    isMoving = false;
    distanceTravelled = 0;
    g->OnScore();
  } else if (other.CompareTag("Obstacle") && isMoving) {
    OnObstacle();
  }
}

void MovingItem::OnObstacle() {
  // Never reset: later contacts of this roll count for nothing.
  hit = true;
  isMoving = false;
  if (Game* g = GetGame()) g->OnObstacle();
  if (engine::Rigidbody* b = body.Get()) {
    // A kinematic body ignores forces, so this must come before AddForce.
    b->SetKinematic(false);
    b->SetUseGravity(true);
    if (auto* own = GetComponent<engine::Collider>()) own->SetTrigger(false);
    b->AddForce({engine::Random::Range(-ForcePower, ForcePower), engine::Random::Range(ForcePower, ForcePower + 50),
                 -ForcePower});
  }
  engine::Object::Destroy(gameObject, DESTROY_AFTER_HIT_SECONDS);
}

}  // namespace TPDeliveryGame
