/*
 * Runs a single crumb surface from spawning to done. Start fills it with crumbs, LateUpdate picks
 * them while canDrag holds, and OnClean ends the picking and sets isDone after a delay.
 */
#include "games/CrumbPickGame/Spawner.h"

#include "games/CrumbPickGame/TouchPoint.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Renderer.h"

namespace CrumbPickGame {

void Spawner::Start() {
  canvas = gameObject->GetComponent<engine::paint::PaintCanvas>();
  SpawnCrumbs();
}

void Spawner::LateUpdate() {
  if (canDrag) PickStep(_camera.Get());
}

// A crumb that already carries a TouchPoint keeps it, so it never gets a second one here.
void Spawner::OnCrumbSpawned(engine::GameObject& crumbObject) {
  auto* point = crumbObject.GetComponent<TouchPoint>();
  if (!point) point = crumbObject.AddComponent<TouchPoint>();
  point->spawner = this;
}

// isWin lets just the first call through, so the delayed isDone is queued once.
void Spawner::OnClean() {
  if (isWin) return;
  isWin = true;
  engine::Log::Info("<color=yellow> win </color>");
  if (engine::paint::PaintCanvas* c = canvas.Get()) c->SetEnabled(false);
  if (auto* r = gameObject->GetComponent<engine::Renderer>(); r && OriginalMaterial)
    r->SetSharedMaterial(OriginalMaterial);
  canDrag = false;
  Invoke(
      [this] {
        engine::Log::Error("Will win bro");
        isDone = true;
      },
      DONE_DELAY);
}

}  // namespace CrumbPickGame
