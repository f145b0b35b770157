/*
 * Runs a wall's life from dressed bricks to collapse. SetUp gathers the bricks and links them to
 * the wall, OnCollistion turns them into pushed bodies and tells Game, and SendDuck flies the duck
 * to the crack spot. Two flags make setup and collapse happen once each, whichever caller comes
 * first.
 */
#include "games/PoopPushGame/WallItem.h"

#include "games/PoopPushGame/BrickItem.h"
#include "games/PoopPushGame/Game.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/MeshRenderer.h"
#include "presentation/sound/SoundSystem.h"

namespace PoopPushGame {

void WallItem::OnCreated() {
  if (int free = engine::LayerMask::NameToLayer("Free"); free >= 0) FreeLayer = free;
}

void WallItem::SetUp() {
  if (isSetUp) return;
  isSetUp = true;
  brickItems.clear();
  // One draw serves the whole wall. The index must stay below the list's size; an empty list
  // leaves the bricks with the material they already have.
  const engine::MaterialPtr material =
      materialsList.empty()
          ? nullptr
          : materialsList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(materialsList.size())))];
  for (BrickItem* brick : gameObject->GetComponentsInChildren<BrickItem>(true)) {
    brick->wallItem = this;
    if (material)
      if (auto* renderer = brick->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
    brickItems.push_back(brick);
  }
}

void WallItem::OnCollistion() {
  // A ball can touch several bricks, so this guard is what keeps OnExplode to one call per wall.
  if (isCollition) return;
  SetUp();  // a hit in the very first frame still finds every brick
  isCollition = true;
  for (auto& ref : brickItems) {
    BrickItem* brick = ref.Get();
    if (!brick) continue;
    auto* body = brick->GetComponent<engine::Rigidbody>();
    if (!body) body = brick->gameObject->AddComponent<engine::Rigidbody>();
    body->SetMass(brickMass);
    // Lift grows with height: a brick at 1.6 draws up to about 960 upwards, one at 0.16 only about
    // 96, so the top flies while the bottom mostly slides.
    const float y = brick->transform->localPosition().y;
    body->AddForce({static_cast<float>(engine::Random::Range(-400, 400)),
                    y * static_cast<float>(engine::Random::Range(0, 600)),
                    static_cast<float>(engine::Random::Range(-50, 200))});
    brick->gameObject->SetLayer(FreeLayer);
  }
  if (engine::GameObject* duck = objDuck.Get(); duck && duck->activeInHierarchy()) SendDuck();
  if (Game* g = GetGame()) g->OnExplode();
}

void WallItem::SendDuck() {
  engine::GameObject* duck = objDuck.Get();
  duck->SetLayer(FreeLayer);
  // Kinematic while the tween moves it, so that gravity and contacts do not pull against the
  // flight.
  if (engine::Rigidbody* body = _ridDuck.Get()) body->SetKinematic(true);
  Game* g = GetGame();
  engine::Animator* crack = g ? g->_animCrack.Get() : nullptr;
  if (!crack) return;  // nowhere to land: the duck stays on its wall's spot
  engine::Transform* t = duck->transform;
  // Keeping the world pose lets the flight start from the wall; local zero is then the crack spot
  // itself, even while the camera moves.
  t->SetParent(crack->transform, true);
  engine::Ref<engine::Animator> crackRef(crack);
  engine::Ref<engine::Rigidbody> bodyRef(_ridDuck);
  engine::Sequence s = engine::Tweens::NewSequence();
  s.Append(engine::Tweens::LocalMove(t, {0, 0, 0}, DUCK_FLIGHT_SECONDS));
  s.Join(engine::Tweens::LocalRotate(t, {45, 0, 0}, DUCK_TURN_SECONDS));
  s.Join(engine::Tweens::Scale(t, DUCK_SCALE, DUCK_FLIGHT_SECONDS));
  s.AppendInterval(DUCK_PAUSE_SECONDS);
  // Runs 0.3 + 0.1 = 0.4 s after the start. Either object may be gone by then, so both are held as
  // Refs and checked again.
  s.AppendCallback([crackRef, bodyRef] {
    if (engine::Animator* a = crackRef.Get()) a->SetTrigger("active");
    if (engine::Rigidbody* b = bodyRef.Get()) b->SetKinematic(false);
    if (SoundSystem* snd = SoundSystem::Instance()) snd->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_1, SoundIDs::SFX_DUCK_HIT_3);
  });
  s.SetTarget(t);
  s.SetLink(duck);
}

}  // namespace PoopPushGame
