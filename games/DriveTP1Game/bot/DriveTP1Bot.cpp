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
  float from, to;  // across the track (the lane's local z)
};

// Places in the frame the roll steers in: its parent's local -x runs forward, local z across.
struct Lane {
  engine::Transform* frame;
  float along;  // the roll's place along the run
  float Ahead(engine::Vector3 world) const { return -frame->InverseTransformPoint(world).x - along; }
  float Across(engine::Vector3 world) const { return frame->InverseTransformPoint(world).z; }
};

}  // namespace

void DriveTP1Bot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  finger = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f};
}

float DriveTP1Bot::TargetX() const {
  Game* g = game.Get();
  engine::Transform* roll = g ? g->tfToiletPaper.Get() : nullptr;
  if (!roll || !roll->parent()) return 0;
  const Lane lane{roll->parent(), -roll->localPosition().x};
  const float here = std::clamp(roll->localPosition().z, -Game::STEER_LIMIT, Game::STEER_LIMIT);
  std::vector<Span> blocked;
  std::vector<float> centres;
  bool wallAhead = false;
  for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
    auto* box = o->GetComponent<engine::BoxCollider>();
    if (!box || box->isTrigger()) continue;
    const engine::Vector3 c = o->transform->TransformPoint(box->center());
    const float ahead = lane.Ahead(c), half = box->size().z * 0.5f;
    // Still beside the roll until its back has passed the obstacle's back.
    if (ahead < -(box->size().x * 0.5f + 0.9f) || ahead > LOOK_AHEAD) continue;
    if (2 * half >= 2 * Game::STEER_LIMIT + 1.0f) {
      wallAhead = true;
      continue;
    }
    const float across = lane.Across(c);
    blocked.push_back({across - half - CLEARANCE, across + half + CLEARANCE});
    centres.push_back(across);
  }
  // Objects that slide across once set off: their span at the new place.
  for (auto& ref : g->gameItems) {
    auto* sw = dynamic_cast<SwichItem*>(ref.Get());
    engine::Transform* moved = sw ? sw->objSwichItem.Get() : nullptr;
    if (!moved || sw->isActive) continue;
    const float ahead = lane.Ahead(moved->position());
    if (ahead < -1.2f || ahead > LOOK_AHEAD) continue;
    const float across = lane.Across(moved->position());
    const float shift = sw->newX - moved->localPosition().z;  // its own frame's z runs across too
    for (size_t i = 0; i < blocked.size(); ++i)
      if (std::fabs(centres[i] - across) < 0.05f) blocked[i] = {blocked[i].from + shift, blocked[i].to + shift};
  }
  // Over a wall across the whole track by the ramp in front of it.
  if (wallAhead) {
    float best = 1e9f, target = here;
    for (auto* c : engine::Object::FindObjectsOfType<engine::BoxCollider>()) {
      engine::GameObject* go = c->gameObject;
      if (go->name.rfind("JumpRamp", 0) != 0) continue;
      const float ahead = lane.Ahead(go->transform->position());
      if (ahead > -0.5f && ahead < best) best = ahead, target = lane.Across(go->transform->position());
    }
    if (best < 1e9f) return std::clamp(target, -Game::STEER_LIMIT, Game::STEER_LIMIT);
  }
  auto free = [&](float x) {
    for (const Span& s : blocked)
      if (x > s.from && x < s.to) return false;
    return true;
  };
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
  if (!g || !cam || !roll || !roll->parent() || frame < 10) return;
  if (!down) {
    input.InjectPointerDown(finger);
    down = true;
    return;
  }
  if (g->GetWillWin()) return;
  // The finger moves the roll one to one at the roll's depth.
  engine::Vector3 local = roll->localPosition();
  local.z = TargetX();
  const engine::Vector3 want = roll->parent()->TransformPoint(local);
  const float dx = cam->WorldToScreenPoint(want).x - cam->WorldToScreenPoint(roll->position()).x;
  if (std::fabs(dx) < 0.5f) return;
  finger.x = std::clamp(finger.x + std::clamp(dx, -FINGER_SPEED, FINGER_SPEED), 4.0f, engine::Screen::width() - 4.0f);
  input.InjectPointerMove(finger);
}

}  // namespace DriveTP1Game
