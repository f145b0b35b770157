/*
 * Plays one swipe as four pointer events, one for each Act call, with step remembering which comes
 * next. Start and end are fixed at the press; later calls replay them without rechecking the turn,
 * so the press gets its release.
 */
#include "games/OrganizeGame/bot/OrganizeBot.h"

#include "games/OrganizeGame/CharacterItem.h"
#include "games/OrganizeGame/Game.h"
#include "games/OrganizeGame/ToiletItem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"

namespace OrganizeGame {

void OrganizeBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

void OrganizeBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return;
  if (step == 1) {
    input.InjectPointerMove(start + (end - start) * 0.5f);
    step = 2;
    return;
  }
  if (step == 2) {
    input.InjectPointerMove(end);
    step = 3;
    return;
  }
  if (step == 3) {
    input.InjectPointerUp(end);
    step = 0;
    return;
  }
  CharacterItem* front = g->Front();
  ToiletItem* right = g->toilet1.Get();
  if (!front || !right || !g->waitTurn || g->SwipeTaken() || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  const engine::Vector3 s = cam->WorldToScreenPoint(front->transform->position() + engine::Vector3(0, 0.6f, 0));
  start = {s.x, s.y};
  // With toilet1 on the right, another kind goes left: from x 500 the swipe ends at 260, and a
  // match ends at 740.
  const float dir = right->_type == front->_type ? 1.0f : -1.0f;
  end = start + engine::Vector2(dir * SWIPE_PIXELS, 0);
  input.InjectPointerDown(start);
  step = 1;
}

}  // namespace OrganizeGame
