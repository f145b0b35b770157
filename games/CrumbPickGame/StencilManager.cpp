/*
 * Steps through the stencil entries with index, which names the next entry to show. Start shows
 * the first, and each further UpdateData call, made by a cleaned StencilBehaviour, shows one more
 * until EndGame sets isWin.
 */
#include "games/CrumbPickGame/StencilManager.h"

#include "games/CrumbPickGame/StencilBehaviour.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "presentation/sound/SoundSystem.h"

namespace CrumbPickGame {

engine::Ref<StencilManager> StencilManager::instance;

void StencilManager::Start() {
  // An instance already set is left alone.
  if (!instance) instance = this;
  UpdateData();
}

void StencilManager::OnDestroy() {
  // Only the current instance clears the reference, so an old manager going away cannot unset its
  // successor.
  if (instance.Get() == this) instance.Reset();
}

void StencilManager::UpdateData() {
  // With three entries, calls one to three show 0, 1 and 2, and the fourth lands here. An empty
  // list lands here at once.
  if (isOver()) {
    engine::Log::Info("<color=red> cant update </color=red>");
    EndGame();
    return;
  }
  activeObjects.clear();
  const StencilData& entry = data[static_cast<size_t>(index)];
  if (entry.Mask) entry.Mask->SetActive(true);
  if (entry.Stencil) {
    entry.Stencil->SetActive(true);
    if (auto* stencil = entry.Stencil->GetComponent<StencilBehaviour>()) {
      stencil->data = entry;
      stencil->cleanPercentage = entry.cleanPercentage;
      stencil->originalMaterial = entry.originalMaterial;
      stencil->UpdateData(entry);
    }
  }
  engine::Log::Info("<color=green> UpdateData </color=red>" + std::to_string(index) + " " +
                    (entry.Stencil ? entry.Stencil->name : std::string()));
  if (entry.Stencil) activeObjects.push_back(entry.Stencil);
  if (entry.Mask) activeObjects.push_back(entry.Mask);
  // After the last entry this makes isOver() true while that stencil is still being shown.
  ++index;
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
}

void StencilManager::EndGame() {
  if (isWin || !isOver()) return;
  isWin = true;
  engine::Log::Error("Game end");
}

}  // namespace CrumbPickGame
