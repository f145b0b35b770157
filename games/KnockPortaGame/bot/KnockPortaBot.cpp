/*
 * Knocks when the pointer can score: Act projects the knock button to the screen and presses, then
 * releases on the next call before looking at the pointer again. It reads the controller and HUD
 * state but plays through injected input alone.
 */
#include "games/KnockPortaGame/bot/KnockPortaBot.h"

#include <cmath>

#include "framework/common/FindObjects.h"
#include "games/KnockPortaGame/Game.h"
#include "games/KnockPortaGame/HUD.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace KnockPortaGame {

void KnockPortaBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void KnockPortaBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  if (pressed) {
    input.InjectPointerUp(finger);
    pressed = false;
    return;
  }
  HUD* h = g->hud.Get();
  // A cleared canClick means an earlier knock is still playing out.
  if (!g->canClick || !h || h->speed <= 0) return;
  // The press lands next frame: aim at the middle fifth of the band.
  if (std::fabs(h->currentPos - 0.5f) > 0.1f) return;
  KnockButton* button = nullptr;
  // A button tied to another controller is passed over.
  for (KnockButton* b : Brivolt::FindLiveObjectsOfType<KnockButton>())
    if (b->game.Get() == g) button = b;
  if (!button) return;
  const engine::Vector3 s = cam->WorldToScreenPoint(button->transform->position());
  finger = {s.x, s.y};
  input.InjectPointerDown(finger);
  pressed = true;
}

}  // namespace KnockPortaGame
