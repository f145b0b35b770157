/*
 * Ties the level together: it builds the sight plan, bakes the walkable surface, starts the entry
 * ride and turns finger drags into character movement. BuildFloorPlan has to run before the level
 * begins, since the guards take the checker from here. A drag is handled as a series of offsets
 * from the character, each compared with the one before it.
 */
#include "games/BathroomRunGame/Game.h"

#include "games/BathroomRunGame/Elevator.h"
#include "games/BathroomRunGame/GameCamera.h"
#include "games/BathroomRunGame/Path.h"
#include "games/BathroomRunGame/Player.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/NavigationSystem.h"
#include "presentation/sound/SoundSystem.h"

namespace BathroomRunGame {

using engine::Vector2;
using engine::Vector3;

// Replaces any earlier checker, so pointers handed out by GetVisibilityChecker before this call
// are no longer valid.
void Game::BuildFloorPlan() {
  visibilityChecker = std::make_unique<VisibilityChecker>(static_cast<float>(width), static_cast<float>(height));
  std::vector<Vector2> outline;
  if (engine::Transform* root = obstacleRoot.Get()) {
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      if (!child->gameObject->activeSelf()) continue;
      Path* path = child->gameObject->GetComponent<Path>();
      if (!path) continue;
      path->Get2DPoints(outline);
      visibilityChecker->AddPolygon(outline);
    }
  }
  visibilityChecker->SetupFinalize();
}

void Game::BeginGame(bool isRefresh) {
  // Only this level's colliders: the previous level may still be unloading beside it.
  if (engine::World* w = gameObject->world())
    engine::NavigationSystem::Of(w)->BakeFromWorld(*w, navSettings, gameObject->sceneHandle());
  Base::BeginGame(isRefresh);
  isDragging = false;
  if (Elevator* e = elevatorIn.Get()) e->MoveIn();
}

void Game::Out() {
  if (Elevator* e = elevatorOut.Get()) e->MoveOut();
}

void Game::End() {
  // Ignored unless the level is running, so a second call can't score again and a lost level can't
  // turn into a win.
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_FLUSH_1);
  SetWin();
}

bool Game::GetGroundPosition(Vector2 screenPoint, Vector3& ground) const {
  GameCamera* cam = gameCamera.Get();
  return cam && cam->GetGroundPosition(screenPoint, ground);
}

// Measured from the character because the camera follows it. With the character at (2, 0, 3) and
// the finger over (3, 0, 5) the offset is (1, 0, 2); when both move one unit along z it is still
// (1, 0, 2), so a resting finger adds no movement.
bool Game::GetGroundOffsetPosition(Vector2 screenPoint, Vector3& offset) const {
  Player* p = player.Get();
  if (!p || !GetGroundPosition(screenPoint, offset)) return false;
  offset = offset - p->GetPosition();
  return true;
}

void Game::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  isDragging = true;
  if (Player* p = player.Get()) p->Stop();
  Vector3 pos;
  if (GetGroundOffsetPosition(data.position, pos)) {
    dragLastPos = pos;
  } else {
    isDragging = false;  // a ray along the floor meets it nowhere: wait for the next drag
  }
}

void Game::OnDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  Vector3 pos;
  if (!data.pointerEnter.Get() || !GetGroundOffsetPosition(data.position, pos)) {
    isDragging = false;  // off the surface: keep the velocity, re-anchor when the finger returns
    return;
  }
  if (isDragging) {
    if (Player* p = player.Get()) p->Move(pos - dragLastPos);
  } else {
    // The first drag after a break only sets the anchor; otherwise the gap would count as one
    // large move.
    isDragging = true;
  }
  dragLastPos = pos;
}

void Game::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;
  isDragging = false;
  if (Player* p = player.Get()) p->Stop();
}

}  // namespace BathroomRunGame
