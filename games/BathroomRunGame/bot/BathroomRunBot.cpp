#include "games/BathroomRunGame/bot/BathroomRunBot.h"

#include <cmath>

#include "framework/math/MathUtils.h"
#include "games/BathroomRunGame/Elevator.h"
#include "games/BathroomRunGame/Enemy.h"
#include "games/BathroomRunGame/FieldOfViewComponent.h"
#include "games/BathroomRunGame/Game.h"
#include "games/BathroomRunGame/Player.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/NavigationSystem.h"
#include "platform/render/scene/Camera.h"

namespace BathroomRunGame {

using engine::Vector2;
using engine::Vector3;

void BathroomRunBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

bool BathroomRunBot::PlanPath() {
  Game* g = game.Get();
  Player* p = g ? g->player.Get() : nullptr;
  Elevator* out = g ? g->elevatorOut.Get() : nullptr;
  engine::NavigationSystem* nav = engine::NavigationSystem::Of(engine::World::Current());
  if (!p || !out || !nav) return false;
  // The end zone lies just inside the exit door; aim a little past its middle.
  const Vector3 door = out->GetOutPoint();
  const Vector3 goal(door.x, 0.0f, door.z + 0.5f * (door.z > p->GetPosition().z ? 1.0f : -1.0f));
  path.clear();
  next = 1;
  return nav->navMesh().CalculatePath(p->GetPosition(), goal, path) && path.size() >= 2;
}

bool BathroomRunBot::Dangerous(Vector3 point) const {
  Game* g = game.Get();
  if (!g) return false;
  for (auto& ref : g->gameItems) {
    auto* e = dynamic_cast<Enemy*>(ref.Get());
    if (!e) continue;
    const Vector3 d = point - e->GetPosition();
    const float dist = std::hypot(d.x, d.z);
    if (dist < GUARD_CLEARANCE) return true;
    const FieldOfViewComponent* f = e->fov.Get();
    if (f && dist > 1e-4f && f->IsInView(MathUtils::GetNormalizeAngle(d.x, d.z), dist)) return true;
  }
  return false;
}

Vector3 BathroomRunBot::WantedVelocity() {
  Game* g = game.Get();
  Player* p = g->player.Get();
  const Vector3 pos = p->GetPosition();
  while (next < path.size() && std::hypot(path[next].x - pos.x, path[next].z - pos.z) < 0.2f) ++next;
  if (next >= path.size()) return Vector3::zero();
  // Probe the path ahead for guards: hold still while any probe is watched.
  Vector3 from = pos;
  float left = LOOK_AHEAD;
  bool watchedNow = Dangerous(pos);
  bool danger = false;
  for (size_t k = next; k < path.size() && left > 0.0f && !danger; ++k) {
    const Vector3 to(path[k].x, pos.y, path[k].z);
    const float len = Vector3::Distance(from, to);
    for (float s = 0.25f; s <= len && s <= left; s += 0.25f) danger = danger || Dangerous(Vector3::Lerp(from, to, s / len));
    left -= len;
    from = to;
  }
  // Already watched: standing still does not help; run on.
  if (danger && !watchedNow) return Vector3::zero();
  Vector3 dir(path[next].x - pos.x, 0.0f, path[next].z - pos.z);
  const float len = dir.magnitude();
  if (len < 1e-4f) return Vector3::zero();
  return dir * (p->speed * 0.95f / len);
}

void BathroomRunBot::Steer(engine::InputQueue& input, Vector3 velocity) {
  Game* g = game.Get();
  Player* p = g->player.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (velocity.magnitude() < 1e-4f) {
    if (down) input.InjectPointerUp(finger);
    down = false;
    return;
  }
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!down) {
    // Press over the character (the floor under it takes the pointer); the velocity starts at rest.
    const Vector3 s = cam->WorldToScreenPoint(p->GetPosition());
    finger = {s.x, s.y};
    input.InjectPointerDown(finger);
    fingerOffset = Vector3::zero();
    down = true;
    return;
  }
  Vector3 step = (velocity - Vector3(p->dragVelocity.x, 0.0f, p->dragVelocity.z)) / p->moveScale;
  if (step.magnitude() < 1e-3f) return;  // a finger held still adds nothing
  const Vector3 offset = fingerOffset + step;
  const Vector3 s = cam->WorldToScreenPoint(p->GetPosition() + offset);
  if (s.x < w * 0.08f || s.x > w * 0.92f || s.y < h * 0.08f || s.y > h * 0.92f) {
    // Out of room on the screen: lift and press again over the character.
    input.InjectPointerUp(finger);
    down = false;
    return;
  }
  finger = {s.x, s.y};
  fingerOffset = offset;
  input.InjectPointerMove(finger);
}

void BathroomRunBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  Player* p = g ? g->player.Get() : nullptr;
  if (!p) return;
  if (p->state != Player::State::RUN) {
    if (down) input.InjectPointerUp(finger);
    down = false;
    return;
  }
  if (path.empty() && !PlanPath()) return;
  // Pushed off the path (or stuck on a corner): plan again from here.
  const Vector3 pos = p->GetPosition();
  stuckFrames = Vector3::Distance(pos, lastPosition) < 1e-3f && p->dragVelocity.magnitude() > 0.5f ? stuckFrames + 1 : 0;
  lastPosition = pos;
  if (stuckFrames > 20) {
    stuckFrames = 0;
    PlanPath();
  }
  Steer(input, WantedVelocity());
}

}  // namespace BathroomRunGame
