/*
 * Swaps a character's face material, parents held objects to its hands and forwards animation
 * events to callbacks. Awake copies the renderer's material list, and SetFace edits that copy and
 * hands the whole list back, so Awake must have run first. BindTo connects an animator's named
 * events to the catcher's methods, which call whatever callbacks are set at that moment.
 */
#include "framework/behaviours/CharacterPrefab.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/MeshRenderer.h"

namespace Brivolt {

void CharacterPrefab::Awake() {
  if (meshRenderer) {
    materials = meshRenderer->sharedMaterials();
    hasMaterials = true;
  }
}

void CharacterPrefab::SetFace(FaceID face) {
  // A face with no entry in faceMaterials, or a slot outside the copied list, leaves the copy as
  // it was; with the default FACE_INDEX of 1, a renderer with one material keeps its look.
  int f = static_cast<int>(face);
  if (hasMaterials && f >= 0 && f < static_cast<int>(faceMaterials.size()) && FACE_INDEX >= 0 &&
      FACE_INDEX < static_cast<int>(materials.size()))
    materials[FACE_INDEX] = faceMaterials[f];
  if (meshRenderer) meshRenderer->SetSharedMaterials(materials);
}

void CharacterPrefab::AttachedToLeftHand(engine::GameObject* object, bool keepWorldPosition) {
  if (object && leftHandPoint) object->transform->SetParent(leftHandPoint.Get(), keepWorldPosition);
}

void CharacterPrefab::AttachedToRightHand(engine::GameObject* object, bool keepWorldPosition) {
  if (object && rightHandPoint) object->transform->SetParent(rightHandPoint.Get(), keepWorldPosition);
}

void HumanAnimationCatcher::BindTo(engine::Animator& animator) {
  struct Entry {
    const char* name;
    void (HumanAnimationCatcher::*method)();
  };
  static const Entry entries[] = {
      {"OnWinEndEvent", &HumanAnimationCatcher::OnWinEndEvent},
      {"OnLoseEndEvent", &HumanAnimationCatcher::OnLoseEndEvent},
      {"OnInfectedStandUpEvent", &HumanAnimationCatcher::OnInfectedStandUpEvent},
      {"OnSpittingEvent", &HumanAnimationCatcher::OnSpittingEvent},
      {"OnAttackHitEvent", &HumanAnimationCatcher::OnAttackHitEvent},
      {"OnGiveItemEndEvent", &HumanAnimationCatcher::OnGiveItemEndEvent},
      {"OnReceiveItemEndEvent", &HumanAnimationCatcher::OnReceiveItemEndEvent},
      {"OnStartSlapping", &HumanAnimationCatcher::OnStartSlapping},
      {"OnSlappingHit", &HumanAnimationCatcher::OnSlappingHit},
      {"OnEndSlapping", &HumanAnimationCatcher::OnEndSlapping},
      {"OnWriteEndEvent", &HumanAnimationCatcher::OnWriteEndEvent},
      {"OnDeadEndEvent", &HumanAnimationCatcher::OnDeadEndEvent},
      {"OnCatchedEvent", &HumanAnimationCatcher::OnCatchedEvent},
      {"OnThrowEvent", &HumanAnimationCatcher::OnThrowEvent},
      {"OnPunchHitEvent", &HumanAnimationCatcher::OnPunchHitEvent},
      {"OnPickItemEvent", &HumanAnimationCatcher::OnPickItemEvent},
  };
  // The handlers hold a Ref and look the catcher up on each event, so an event that finds no
  // catcher does nothing; a captured raw pointer would offer no such check.
  engine::Ref<HumanAnimationCatcher> self = this;
  for (const Entry& e : entries) {
    auto method = e.method;
    animator.SetEventHandler(e.name, std::function<void()>([self, method] {
                               if (HumanAnimationCatcher* c = self.Get()) (c->*method)();
                             }));
  }
}

}  // namespace Brivolt
