/*
 * Plays a level through injected pointer events. Act is a small state machine stepped once per
 * call: LOOK presses when there is a wall and room to walk, HOLD releases when the ball is big
 * enough or the wall is near, and WATCH waits for the shot before looking again.
 */
#include "games/PoopPushGame/bot/PoopPushBot.h"

#include "games/PoopPushGame/Game.h"
#include "games/PoopPushGame/LevelArt.h"
#include "games/PoopPushGame/ScaleItem.h"
#include "games/PoopPushGame/WallItem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/scene/Camera.h"

namespace PoopPushGame {

namespace {

constexpr float NO_WALL = 1e9f;
// Must match the constant of the same name in Levels.cpp, which sizes the walker's trigger.
constexpr float WALKER_FRONT = 0.3f;

}  // namespace

void PoopPushBot::Begin(BaseGame::BaseGame& base) { game = dynamic_cast<Game*>(&base); }

float PoopPushBot::NextWallFace(Game& g) const {
  const float z = g.tfMoving ? g.tfMoving->position().z : 0;
  float best = NO_WALL;
  for (auto& ref : g.gameItems)
    if (auto* wall = dynamic_cast<WallItem*>(ref.Get()); wall && !wall->IsCollapsed()) {
      // Measures to the near face, since a wall's position is its middle.
      const float face = wall->transform->position().z - Art::BRICK_DEPTH * 0.5f;
      if (face > z && face < best) best = face;
    }
  return best;
}

bool PoopPushBot::BallInFlight(Game& g) const {
  // A shot ball counts as in flight until it has hit a wall or been deleted.
  for (auto& ref : g.gameItems)
    if (auto* ball = dynamic_cast<ScaleItem*>(ref.Get()); ball && ball->IsShot() && !ball->IsDying() && !ball->IsDeleted())
      return true;
  return false;
}

void PoopPushBot::Act(engine::InputQueue& input) {
  ++frame;
  Game* g = game.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam || frame < WATCH_FRAMES || !g->tfMoving) return;
  const float walkerFront = g->tfMoving->position().z + WALKER_FRONT;
  // One frame of walking ahead, so the release lands before the walker does.
  const float step = g->speed * engine::Time::deltaTime() * 2;
  switch (phase) {
    case Phase::LOOK: {
      if (g->IsWillWin() || NextWallFace(*g) == NO_WALL) return;
      // HOLD releases at this same distance, so pressing any closer would be undone at once. At
      // speed 1 and 60 frames a second, step is about 0.033 and the limit about 0.533.
      if (NextWallFace(*g) - walkerFront < SAFE_DISTANCE + step) return;  // no room left to walk
      finger = {cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.45f};
      input.InjectPointerDown(finger);
      phase = Phase::HOLD;
      return;
    }
    case Phase::HOLD: {
      ScaleItem* ball = g->currentRoll.Get();
      const bool bigEnough = ball && ball->transform->localScale().x >= RELEASE_SCALE;
      const bool wallClose = NextWallFace(*g) - walkerFront < SAFE_DISTANCE + step;
      if (!bigEnough && !wallClose && !g->IsWillWin()) return;
      input.InjectPointerUp(finger);
      phase = Phase::WATCH;
      watched = 0;
      return;
    }
    case Phase::WATCH:
      // Let the shot ball land (and its wall fall) before pushing on.
      if (++watched < 10 || (BallInFlight(*g) && watched < WAIT_FRAMES)) return;
      phase = Phase::LOOK;
      return;
  }
}

}  // namespace PoopPushGame
