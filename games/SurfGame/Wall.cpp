/*
 * Lets a wall take one stacked toilet while the game runs, then stay inert until BeginGame.
 */
#include "games/SurfGame/Wall.h"

#include "games/SurfGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace SurfGame {

void Wall::BeginGame() {
  GameItem::BeginGame();
  isActive = true;
}

void Wall::OnTriggerEnter(engine::Collider& other) {
  Game* g = GetGame();
  if (!isActive || !g || g->GetRunState() != ::BaseGame::RunState::RUNNING) return;
  engine::GameObject* go = other.gameObject;
  if (go->tag() != "Player") return;  // only a stacked toilet, never the rider
  isActive = false;
  // Untagged before the call, so another wall can't take the same toilet.
  go->SetTag("Untagged");
  g->OnRemoveToilet(go);
}

}  // namespace SurfGame
