#include "games/DriveTP1Game/bot/DriveTP1Bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/DriveTP1Game/ActionItem.h"
#include "games/DriveTP1Game/Game.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"

namespace DriveTP1Game {

namespace {

struct Span {
  float from, to;  // world x
};

// An obstacle's world x span where it will stand once its action has run.
bool Predict(engine::GameObject* o, float rollZ, float lookAhead, Span& out, bool& blocksAll) {
  auto* box = o->GetComponent<engine::Collider>();
  if (!box || box->isTrigger()) return false;
  const engine::Bounds b = box->bounds();
  if (b.max().z < rollZ - 0.6f || b.min().z > rollZ + lookAhead) return false;
  out = {b.min().x, b.max().x};
  blocksAll = out.to - out.from >= 2 * Game::STEER_LIMIT + 1.0f;
  return true;
}

}  // namespace

void DriveTP1Bot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  finger = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f};
}

float DriveTP1Bot::TargetX() const {
  Game* g = game.Get();
  engine::Transform* roll = g ? g->tfToiletPaper.Get() : nullptr;
  if (!roll) return 0;
  const engine::Vector3 at = roll->position();
  std::vector<Span> blocked;
  bool wallAhead = false;
  for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
    Span s{};
    bool all = false;
    if (!Predict(o, at.z, LOOK_AHEAD, s, all)) continue;
    if (all) {
      wallAhead = true;
      continue;
    }
    blocked.push_back({s.from - CLEARANCE, s.to + CLEARANCE});
  }
  // Objects that slide across once set off: their span at the new place.
  for (auto& ref : g->gameItems) {
    auto* sw = dynamic_cast<SwichItem*>(ref.Get());
    engine::Transform* moved = sw ? sw->objSwichItem.Get() : nullptr;
    if (!moved || sw->isActive) continue;
    const engine::Vector3 p = moved->position();
    if (p.z < at.z - 0.6f || p.z > at.z + LOOK_AHEAD) continue;
    const float shift = sw->newX - moved->localPosition().z;  // the track's local z is world x
    for (Span& s : blocked)
      if (s.from <= p.x && p.x <= s.to) s = {s.from + shift, s.to + shift};
  }
  // Over a wall across the whole track by the ramp in front of it.
  if (wallAhead)
    if (engine::GameObject* ramp = [&]() -> engine::GameObject* {
          engine::GameObject* best = nullptr;
          float bestZ = 1e9f;
          for (auto* c : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
            engine::GameObject* go = c->gameObject;
            if (go->name.rfind("JumpRamp", 0) != 0) continue;
            const float z = go->transform->position().z;
            if (z > at.z - 0.5f && z < bestZ) bestZ = z, best = go;
          }
          return best;
        }())
      return std::clamp(ramp->transform->position().x, -Game::STEER_LIMIT, Game::STEER_LIMIT);

  auto free = [&](float x) {
    for (const Span& s : blocked)
      if (x > s.from && x < s.to) return false;
    return true;
  };
  const float here = std::clamp(at.x, -Game::STEER_LIMIT, Game::STEER_LIMIT);
  if (free(here)) return here;
  float best = here, bestCost = 1e9f;
  std::vector<float> candidates = {-Game::STEER_LIMIT, Game::STEER_LIMIT};
  for (const Span& s : blocked) candidates.insert(candidates.end(), {s.from - 0.05f, s.to + 0.05f});
  for (float c : candidates) {
    if (c < -Game::STEER_LIMIT || c > Game::STEER_LIMIT || !free(c)) continue;
    const float cost = std::fabs(c - here);
    if (cost < bestCost) bestCost = cost, best = c;
  }
  return best;
}

void DriveTP1Bot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* roll = g ? g->tfToiletPaper.Get() : nullptr;
  if (!g || !cam || !roll || frame < 10) return;
  if (!down) {
    input.InjectPointerDown(finger);
    down = true;
    return;
  }
  if (g->GetWillWin()) return;
  // The finger moves the roll one to one at the roll's depth.
  const engine::Vector3 at = roll->position();
  const engine::Vector3 want(TargetX(), at.y, at.z);
  const float dx = cam->WorldToScreenPoint(want).x - cam->WorldToScreenPoint(at).x;
  if (std::fabs(dx) < 0.5f) return;
  finger.x = std::clamp(finger.x + std::clamp(dx, -FINGER_SPEED, FINGER_SPEED), 4.0f, engine::Screen::width() - 4.0f);
  input.InjectPointerMove(finger);
}

}  // namespace DriveTP1Game
