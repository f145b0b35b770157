/*
 * Decides on each Act whether the pointer should be down: held unless ObstacleNear finds an
 * obstacle in a depth window around the cart. Input is injected just when that wish differs from
 * down, so presses and releases alternate. Begin has to bind the game first; without one Act does
 * nothing.
 */
#include "games/ShoppingGame/bot/ShoppingBot.h"

#include "games/ShoppingGame/Game.h"
#include "games/ShoppingGame/ObstacleItem.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"

namespace ShoppingGame {

namespace {
engine::Vector2 Finger() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.45f}; }
}  // namespace

void ShoppingBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

bool ShoppingBot::ObstacleNear() const {
  Game* g = game.Get();
  engine::Transform* cart = g ? g->objShopping.Get() : nullptr;
  if (!cart) return false;
  const float cz = cart->position().z;
  // The window stretches forward with speed: at speed 10 it ends 1.7 + 10 * 0.15 = 3.2 ahead, yet
  // stays 1.7 behind.
  const float ahead = CONTACT_DEPTH + g->speed * REACTION_SECONDS;
  for (const auto& ref : g->gameItems) {
    auto* o = dynamic_cast<ObstacleItem*>(ref.Get());
    if (!o || o->gameObject->tag() != "Obstacle") continue;
    const float dz = o->transform->position().z - cz;
    if (dz > -CONTACT_DEPTH && dz < ahead) return true;
  }
  return false;
}

void ShoppingBot::Act(engine::InputQueue& input) {
  if (!game) return;
  const bool wantHold = !ObstacleNear();
  if (wantHold && !down) {
    input.InjectPointerDown(Finger());
    down = true;
  } else if (!wantHold && down) {
    input.InjectPointerUp(Finger());
    down = false;
  }
}

}  // namespace ShoppingGame
