/*
 * Ends the game when the walker touches a brick that belongs to a wall; trigger and collision
 * reports both lead to OnContact.
 */
#include "games/PoopPushGame/MovingItem.h"

#include <algorithm>
#include <cctype>

#include "games/PoopPushGame/BrickItem.h"
#include "games/PoopPushGame/Game.h"
#include "games/PoopPushGame/WallItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace PoopPushGame {

void MovingItem::OnTriggerEnter(engine::Collider& other) { OnContact(other.gameObject, other.gameObject->name); }

void MovingItem::OnCollisionEnter(const engine::Collision& collision) {
  OnContact(collision.gameObject.Get(), collision.otherName);
}

void MovingItem::OnContact(engine::GameObject* other, const std::string& otherName) {
  Game* g = GetGame();
  if (!g || !other) return;
  std::string name = otherName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.find("brick") == std::string::npos) return;
  // WallItem::SetUp fills wallItem and a collapse does not clear it, so only the free layer keeps
  // blown-away bricks from losing the game here.
  if (auto* brick = other->GetComponent<BrickItem>(); brick && brick->wallItem.Get()) g->LoseGame();
}

}  // namespace PoopPushGame
