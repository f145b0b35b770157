#include "games/CupsGame/bot/CupsBot.h"

#include <algorithm>
#include <cmath>

#include "games/CupsGame/Game.h"
#include "games/CupsGame/RotateItems.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/Camera.h"

namespace CupsGame {

namespace {

engine::GameObject* FindPoop(Game& g) {
  for (auto& ref : g.listRotate)
    if (RotateItems* cup = ref.Get(); cup && cup->isHasPoop) return cup->objPoop.Get();
  return nullptr;
}

}  // namespace

void CupsBot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  if (Game* g = game.Get())
    for (size_t i = 0; i < g->listRotate.size(); ++i)
      if (RotateItems* cup = g->listRotate[i].Get(); cup && cup->isHasPoop) stage = i;
}

void CupsBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam || frame < WATCH_FRAMES) return;
  engine::GameObject* poop = FindPoop(*g);
  engine::GameObject* toilet = engine::GameObject::Find("ToiletBowl");
  if (!poop || !toilet || stage >= g->listRotate.size()) return;
  const engine::Vector3 p = poop->transform->position();
  const engine::Vector3 here = g->listRotate[stage]->transform->position();
  const bool last = stage + 1 >= g->listRotate.size();
  const engine::Vector3 next = last ? toilet->transform->position() : g->listRotate[stage + 1]->transform->position();
  // Caught by the next cup: near its base and nearly still.
  const auto* body = poop->GetComponent<engine::Rigidbody>();
  const float speed = body ? body->velocity().magnitude() : 0;
  if (!last && std::abs(p.x - next.x) < 0.5f && p.y > next.y - 0.1f && p.y < next.y + 0.9f && speed < 1.0f) {
    ++stage;
    return;
  }
  const bool inCup = std::abs(p.x - here.x) < 0.9f && p.y > here.y - 0.4f && p.y < here.y + 1.2f;
  // Out of the cup: hold still (righting a cup under the poop would bat it away), and right the
  // cups only once it has dropped clear, so the next cup can catch it.
  const bool clear = p.y < here.y - 0.5f;
  float want = g->rotateZ;
  if (inCup)
    want = next.x < here.x ? POUR_ANGLE : -POUR_ANGLE;
  else if (!last && clear)
    want = 0.0f;
  // Pour gently (a fast turn flings the poop), right the cups quickly to catch it.
  const float limit = want == 0.0f ? RIGHTING_DEGREES : STEP_DEGREES;
  const float step = std::clamp(want - g->rotateZ, -limit, limit);
  const float w = static_cast<float>(cam->pixelWidth());
  if (!down) {
    finger = {w * 0.5f, cam->pixelHeight() * 0.5f};
    input.InjectPointerDown(finger);
    down = true;
    return;
  }
  if (std::abs(step) < 0.01f) return;
  // Tilting by `step` takes a drag of step / movingSpeed world units to the right.
  const engine::Vector3 a = cam->ScreenToWorldPoint({finger.x, finger.y, 10});
  const engine::Vector3 b = cam->ScreenToWorldPoint({finger.x + 100, finger.y, 10});
  const float pixelsPerUnit = 100.0f / std::max(1e-4f, b.x - a.x);
  finger.x += step / g->movingSpeed * pixelsPerUnit;
  if (finger.x < w * 0.1f || finger.x > w * 0.9f) {
    // Out of room: lift and start again in the middle (a release starts the next drag fresh).
    input.InjectPointerUp(finger);
    down = false;
    return;
  }
  input.InjectPointerMove(finger);
}

}  // namespace CupsGame
