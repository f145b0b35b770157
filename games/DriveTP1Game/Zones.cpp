/*
 * Reacts to objects entering the track's zones by winning the run, starting an action or
 * destroying the object; each handler does nothing without a game.
 */
#include "games/DriveTP1Game/Zones.h"

#include <cctype>
#include <string>

#include "games/DriveTP1Game/ActionItem.h"
#include "games/DriveTP1Game/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace DriveTP1Game {

void WinPos::OnTriggerEnter(engine::Collider& other) {
  Game* g = GetGame();
  if (!g) return;
  // The entering collider or the body it belongs to (the roll's volume sits on its display).
  engine::Rigidbody* body = other.attachedRigidbody();
  // Either object may carry the name; without a body the second entry is null and is skipped.
  for (engine::GameObject* go : {other.gameObject, body ? body->gameObject : nullptr}) {
    if (!go) continue;
    std::string name = go->name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.find("win") != std::string::npos) {
      g->OnWillWin(true);
      // Stops at the first match, so one entry reports the win once even if both names hold "win".
      return;
    }
  }
}

void ActiveItem::OnTriggerEnter(engine::Collider& other) {
  if (!GetGame()) return;
  auto* action = other.gameObject->GetComponent<ActionItem>();
  // An action already active is not started again.
  if (action && !action->isActive) action->OnActive();
}

void DestroyPosition::OnTriggerEnter(engine::Collider& other) {
  if (!GetGame()) return;
  engine::Object::Destroy(other.gameObject);
}

}  // namespace DriveTP1Game
