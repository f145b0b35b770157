#include "games/SkeletonGame/Target.h"

#include "games/SkeletonGame/Game.h"
#include "platform/engine/object/GameObject.h"

namespace SkeletonGame {

void Target::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0 || flushed) return;  // only the primary pointer plays
  Game* g = GetGame();
  if (!g || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  flushed = true;
  gameObject->SetActive(false);
  Delete();  // the controller destroys it at its next pass
  g->OnTargetFlushed();
}

}  // namespace SkeletonGame
