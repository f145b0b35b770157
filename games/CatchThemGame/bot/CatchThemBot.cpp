#include "games/CatchThemGame/bot/CatchThemBot.h"

#include "games/CatchThemGame/Game.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/Camera.h"

namespace CatchThemGame {

void CatchThemBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void CatchThemBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  if (pressed) {
    input.InjectPointerUp(finger);
    pressed = false;
    return;
  }
  // Anywhere on the wall, away from the things' path.
  const engine::Vector3 s = cam->WorldToScreenPoint({-1.6f, 12.5f, 3});
  finger = {s.x, s.y};
  bool tap = false;
  if (!g->isReady) {
    tap = frame > 20;
  } else if (!g->isHandAction && !g->isCorrect) {
    engine::GameObject* thing = g->DropItem.Get();
    if (thing && !g->IsDirty(thing)) {
      // Where it will be when the press lands (next frame), with a margin to spare.
      const auto* body = thing->GetComponent<engine::Rigidbody>();
      const float vy = body ? body->velocity().y : 0.0f;
      const float y = thing->transform->position().y + vy / 60.0f;
      const float mid = (g->MinY + g->MaxY) * 0.5f;
      tap = y <= mid + 0.6f && y >= g->MinY + 0.4f;
    }
  }
  if (!tap) return;
  input.InjectPointerDown(finger);
  pressed = true;
}

}  // namespace CatchThemGame
