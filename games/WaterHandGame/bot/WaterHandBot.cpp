/*
 * Estimates the hand's speed from its last two positions and presses when the predicted position
 * is close to the button's centre. The finger's place on the screen is fixed, since only the
 * moment of the tap matters.
 */
#include "games/WaterHandGame/bot/WaterHandBot.h"

#include <cmath>

#include "games/WaterHandGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"

namespace WaterHandGame {

void WaterHandBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void WaterHandBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam || !g->objHand.Get() || !g->objButtton.Get()) return;
  const engine::Vector2 finger{cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.3f};
  if (pressedFrames >= 0) {
    // The release follows one frame after the press; the count then keeps growing, so there is no
    // second tap.
    if (++pressedFrames == 1) input.InjectPointerUp(finger);
    return;
  }
  const float x = g->objHand->transform->position().x;
  const float target = g->objButtton->transform->position().x;
  const float half = g->objButtton->GetComponent<engine::BoxCollider>()->size().x * 0.5f;
  // The press lands next frame and the hand stops a frame after: aim two frames ahead.
  const float ahead = havePrev ? x + 2.0f * (x - prevX) : x;
  prevX = x;
  havePrev = true;
  // A button 0.8 wide has a half of 0.4, so the predicted position must be within 0.12 of its
  // centre.
  if (frame < WATCH_FRAMES || std::abs(ahead - target) > half * 0.3f) return;
  input.InjectPointerDown(finger);
  pressedFrames = 0;
}

}  // namespace WaterHandGame
