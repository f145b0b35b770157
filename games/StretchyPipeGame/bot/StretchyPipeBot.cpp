/*
 * Chooses a mouth once at the start, then drives the hose with injected pointer events, one small
 * step per Act call. The phases run in order from WATCH to DONE and never go back. Only the finger
 * is controlled; the hose's own isConnected tells when the plug has taken.
 */
#include "games/StretchyPipeGame/bot/StretchyPipeBot.h"

#include <algorithm>
#include <vector>

#include "games/StretchyPipeGame/Connector.h"
#include "games/StretchyPipeGame/Game.h"
#include "games/StretchyPipeGame/Hose.h"
#include "games/StretchyPipeGame/Joint.h"
#include "games/StretchyPipeGame/Loxo.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"

namespace StretchyPipeGame {

using engine::Vector2;
using engine::Vector3;

namespace {

// An opening qualifies only if it is GENERAL, unlocked and has at least one collider on the
// DropItem layer.
bool TakesTheHose(const Connector& c) {
  if (c.GetConnectorType() != Connector::TYPE::GENERAL || c.IsLocked) return false;
  for (engine::Collider* v : c.gameObject->GetComponentsInChildren<engine::Collider>())
    if (v->gameObject->layer() == HoseLayers::DropItem()) return true;
  return false;
}

// Where the water would spout with the hose in `mouth`: true when it reaches an end opening and
// no fail opening (the mouth itself is locked by then).
bool Wins(const Connector& mouth) {
  // Walks the joined pipes depth first; seen stops it going round a loop. A locked opening leads
  // on to its connected pipe, if it has one. An open fail opening gives false even after an end
  // opening was found, and so does a mouth with no pipe.
  std::vector<const Pipe*> seen, open;
  if (const Pipe* p = mouth.belongPipe.Get()) open.push_back(p);
  bool end = false;
  while (!open.empty()) {
    const Pipe* p = open.back();
    open.pop_back();
    if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
    seen.push_back(p);
    for (const auto& ref : p->connectors) {
      const Connector* c = ref.Get();
      if (!c || c == &mouth) continue;
      if (c->IsLocked) {
        if (const Pipe* next = c->connectedPipe.Get()) open.push_back(next);
        continue;
      }
      if (c->isFailState) return false;
      end = end || c->IsEndConnector;
    }
  }
  return end;
}

Vector2 Screen(engine::Camera& cam, Vector3 world) {
  const Vector3 s = cam.WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace

Connector* StretchyPipeBot::Choose(Game& g) {
  for (auto& ref : g.gameItems)
    if (auto* c = dynamic_cast<Connector*>(ref.Get()); c && TakesTheHose(*c) && Wins(*c)) return c;
  return nullptr;
}

void StretchyPipeBot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  Game* g = game.Get();
  if (!g) return;
  for (auto& ref : g->gameItems)
    if (auto* l = dynamic_cast<Loxo*>(ref.Get())) hose = l;
  target = Choose(*g);
}

void StretchyPipeBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  Loxo* l = hose.Get();
  Connector* t = target.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !l || !t || !cam || !l->lastBody.Get() || phase == Phase::DONE) return;
  switch (phase) {
    case Phase::WATCH:
      // At the earliest, the 100th call changes the phase and the 101st presses.
      if (frame >= WATCH_FRAMES) phase = Phase::PRESS;
      return;
    case Phase::PRESS:
      finger = Screen(*cam, l->lastBody->transform->position());
      input.InjectPointerDown(finger);
      phase = Phase::APPROACH;
      return;
    case Phase::APPROACH:
    case Phase::PLUG: {
      // Tested before moving, so the finger lifts where it was when the end plugged in.
      if (l->isConnected) {
        input.InjectPointerUp(finger);
        phase = Phase::DONE;
        return;
      }
      // The mouth's up axis points into its pipe: come at it from the front.
      const Vector3 mouth = t->transform->position();
      // For a mouth at y 3 with up (0, 1, 0), the first aim is at y 2.1.
      const Vector3 aim = phase == Phase::APPROACH ? mouth - t->transform->up() * APPROACH : mouth;
      const Vector2 goal = Screen(*cam, aim);
      const Vector2 step = goal - finger;
      const float left = step.magnitude();
      // A goal 30 pixels off takes steps of 12, 12 and 6, snapping on the last so it is not
      // overshot. In the else branch left is above 12, so the division never meets zero.
      if (left <= STEP_PIXELS) {
        finger = goal;
        if (phase == Phase::APPROACH) phase = Phase::PLUG;
      } else {
        finger = finger + step * (STEP_PIXELS / left);
      }
      input.InjectPointerMove(finger);
      return;
    }
    case Phase::DONE:
      return;
  }
}

}  // namespace StretchyPipeGame
