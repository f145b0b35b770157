/*
 * Decides what a touch does to the roll and switches its spinning. Trigger and collision reports
 * both end in OnContact, which tells the game of a win or a loss and, for an obstacle, hands the
 * roll from scripted motion to physics with a push. After a hit, isActive shuts out further
 * contacts until OnReset.
 */
#include "games/TPJumpGame/ToiletPaperItem.h"

#include <cctype>
#include <cmath>
#include <string>

#include "games/TPJumpGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace TPJumpGame {

using engine::Vector3;

namespace {
// The word must be given in lower case, as only the name is lowered.
bool NameHas(const engine::GameObject& go, const char* word) {
  std::string name = go.name;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.find(word) != std::string::npos;
}
}  // namespace

void ToiletPaperItem::OnCreated() {
  GameItem::OnCreated();
  OnStopRolling(false);
}

void ToiletPaperItem::OnStopRolling(bool rolling) {
  if (engine::Animator* a = _rollingAnimation.Get()) a->SetEnabled(rolling);
}

bool ToiletPaperItem::IsRolling() const {
  engine::Animator* a = _rollingAnimation.Get();
  return a && a->enabled();
}

void ToiletPaperItem::UpdateGame(float) {
  Game* g = GetGame();
  // isReady makes this a one-time start, so a later stop is not undone on the next frame.
  if (!isReady && g && g->HasStart()) {
    isReady = true;
    OnStopRolling(true);
  }
}

void ToiletPaperItem::OnTriggerEnter(engine::Collider& other) { OnContact(other.gameObject); }

void ToiletPaperItem::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision.gameObject.Get()); }

void ToiletPaperItem::OnContact(engine::GameObject* other) {
  Game* g = GetGame();
  if (!g || !other || isActive) return;
  if (other->CompareTag("Goal")) {
    g->OnWin();
    return;
  }
  if (!other->CompareTag("Obstacle")) return;
  // Past the goal the roll only rolls on to its win.
  if (g->WillShowWin()) return;
  isActive = true;
  g->OnLose();
  if (auto* volume = other->GetComponent<engine::Collider>()) volume->SetTrigger(true);
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->SetKinematic(false);
  if (engine::Collider* own = contact.Get()) own->SetTrigger(false);
  // Tweens still running would go on setting height and tilt against the physics body.
  g->OnCancelJump();
  Vector3 force(0, 0, PUSH);
  if (NameHas(*other, "wall")) {
    // With a wall at z 20, a roll at 19.1 gets 300 forward, one at 19.7 only 50, and one at 20.7
    // is pushed 300 back.
    const float dz = other->transform->position().z - transform->position().z;
    if (std::fabs(dz) <= HEAD_ON_Z)
      force.z = WALL_PUSH;
    else if (dz < 0)
      force.z = -PUSH;
    engine::Object::Destroy(other);
  } else {
    force = Vector3(0, 100, -400);
    OnStopRolling(false);
  }
  body->AddForce(force);
}

}  // namespace TPJumpGame
