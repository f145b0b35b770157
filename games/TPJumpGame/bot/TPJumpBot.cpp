/*
 * Plays by tapping one spot on the screen. Act spreads a press and its release over two successive
 * calls, first to start the game and then whenever ShouldHop finds an obstacle closer than the
 * distance the roll needs to rise above it.
 */
#include "games/TPJumpGame/bot/TPJumpBot.h"

#include <cmath>
#include <numbers>

#include "games/TPJumpGame/Game.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace TPJumpGame {

namespace {
engine::Vector2 Finger() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.4f}; }

// Seconds after the tap until the rising roll's bottom is above `height` (ease-out sine rise).
float RiseTime(float height, float rise) {
  // Undoes the hop's sine ease: for a height of 1.3, h is 0.1625 and a rise of 0.5 gives about
  // 0.05 seconds. Capped at 1 because asin is undefined beyond it, so anything taller than a hop
  // counts as the full rise.
  const float h = std::min(height / Game::HOP_HEIGHT, 1.0f);
  return std::asin(h) * 2.0f / std::numbers::pi_v<float> * rise;
}
}  // namespace

void TPJumpBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

bool TPJumpBot::ShouldHop() const {
  Game* g = game.Get();
  engine::Transform* roll = g ? g->tfToiletPaper.Get() : nullptr;
  if (!roll || g->IsJump() || g->WillWin() || g->WillShowWin()) return false;
  const float front = roll->position().z + ROLL_HALF_DEPTH;
  for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
    auto* box = o->GetComponent<engine::Collider>();
    if (!box || box->isTrigger()) continue;  // already knocked over
    const engine::Bounds b = box->bounds();
    const float gap = b.min().z - front;
    if (b.max().z < roll->position().z - ROLL_HALF_DEPTH) continue;  // behind
    // The distance rolled while rising, plus a time margin; the 0.1 asks for a little air above
    // the box.
    const float lead = g->speed * (RiseTime(b.max().y + 0.1f, g->timeJump) + MARGIN_SECONDS);
    if (gap <= lead) return true;
  }
  return false;
}

void TPJumpBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  if (!g) return;
  if (pressed) {
    input.InjectPointerUp(Finger());
    pressed = false;
    return;
  }
  // The opening tap comes on the eleventh call at the earliest.
  const bool tap = (!g->HasStart() && frame > 10) || (g->HasStart() && ShouldHop());
  if (!tap) return;
  input.InjectPointerDown(Finger());
  pressed = true;
}

}  // namespace TPJumpGame
