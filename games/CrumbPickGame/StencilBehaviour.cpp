/*
 * Drives one surface of the sequence: Start spawns the crumbs and opens it for picking through the
 * main camera, and OnClean closes it and hands control back to StencilManager::UpdateData.
 */
#include "games/CrumbPickGame/StencilBehaviour.h"

#include "games/CrumbPickGame/MousePainter.h"
#include "games/CrumbPickGame/StencilManager.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Renderer.h"

namespace CrumbPickGame {

void StencilBehaviour::Start() {
  canDrag = true;
  isenabled = true;
  SpawnCrumbs();
  painter = gameObject->GetComponent<MousePainter>();
}

void StencilBehaviour::Update() {
  if (canDrag) PickStep(engine::Camera::main());
}

void StencilBehaviour::UpdateData(const StencilData& entry) {
  data = entry;
  engine::Log::Info("<color=green> updating level </color>");
}

void StencilBehaviour::OnRemaining(float percent) {
  engine::Log::Info("<color=yellow> total percentage is</color>" + std::to_string(percent));
}

// The material, highlight and painter steps may repeat on a later call; isenabled guards the
// request below, since a second one would skip a stencil.
void StencilBehaviour::OnClean() {
  engine::Log::Info("<color=yellow> win </color>");
  if (auto* r = gameObject->GetComponent<engine::Renderer>(); r && originalMaterial)
    r->SetSharedMaterial(originalMaterial);
  if (Mask) Mask->SetActive(false);
  canDrag = false;
  if (MousePainter* p = painter.Get()) p->SetEnabled(false);
  if (!isenabled) return;
  isenabled = false;
  Invoke(
      [] {
        // The manager is looked up when the delay ends, so the request reaches whichever instance
        // is current then, or nobody if there is none.
        if (StencilManager* manager = StencilManager::instance.Get()) manager->UpdateData();
      },
      NEXT_DELAY);
}

}  // namespace CrumbPickGame
