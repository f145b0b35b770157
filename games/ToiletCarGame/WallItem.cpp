/*
 * Paints a cell once: triggers the pop, swaps the display's material, then plays a sound and a
 * light haptic tap.
 */
#include "games/ToiletCarGame/WallItem.h"

#include "framework/game/HapticFeedback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/MeshRenderer.h"
#include "presentation/sound/SoundSystem.h"

namespace ToiletCarGame {

void WallItem::SetMaterial(engine::MaterialPtr material) {
  // A second call changes nothing, so a painted tile stays silent.
  if (isActive) return;
  if (engine::Animator* a = _animator.Get()) a->SetTrigger("active");
  isActive = true;
  if (engine::GameObject* d = display.Get())
    if (auto* r = d->GetComponentInChildren<engine::MeshRenderer>()) r->SetSharedMaterial(material);
  // Moved only now, because the renderer above still needs the pointer.
  wallMaterial = std::move(material);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactLight);
}

}  // namespace ToiletCarGame
