/*
 * Hands each object entering the trigger to the Game, but only during a run: tags "Bob" and
 * "Obstacle" go to AddBackObstacle, anything else to AddBackItem.
 */
#include "games/ShoppingGame/DestroyPosition.h"

#include "games/ShoppingGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace ShoppingGame {

void DestroyPosition::OnTriggerEnter(engine::Collider& other) {
  Game* g = GetGame();
  if (!g || g->GetRunState() != ::BaseGame::RunState::RUNNING) return;
  engine::GameObject* go = other.gameObject;
  const std::string& tag = go->tag();
  if (tag == "Bob" || tag == "Obstacle")
    g->AddBackObstacle(go);
  else
    g->AddBackItem(go);
}

}  // namespace ShoppingGame
