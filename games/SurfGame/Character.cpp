/*
 * Grows, shrinks and finally empties the stack of toilets. Trigger contacts lead in: a goal toilet
 * is added on top, and the end zone starts DropAll, which takes the stack down and then reports
 * the win. Slot i stands at toiletHeight * i and the rider at toiletHeight * Count(). Additions
 * place things at once, while removals slide them.
 */
#include "games/SurfGame/Character.h"

#include <algorithm>

#include "games/SurfGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Collider.h"
#include "presentation/sound/SoundSystem.h"

namespace SurfGame {

namespace {
void Play(SoundIDs from, SoundIDs to) {
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(from, to);
}
}  // namespace

void Character::BeginGame() {
  GameItem::BeginGame();
  isWillWin = false;
}

void Character::OnTriggerEnter(engine::Collider& other) {
  Game* g = GetGame();
  if (!g || g->GetRunState() != ::BaseGame::RunState::RUNNING) return;
  engine::GameObject* go = other.gameObject;
  if (go->tag() == "Goal") {
    // The new tag keeps a later contact from stacking the same toilet twice.
    go->SetTag("Player");
    AddBlock(go);
    Play(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  } else if (go->tag() == "EndZone" && !isWillWin && !g->isLosing) {
    // Reached during the fall's delay it counts for nothing: the loss came first.
    isWillWin = true;
    // This also blocks a loss while DropAll empties the stack.
    g->OnWillWin();
    StartCoroutine(DropAll());
  }
}

void Character::Stack(engine::GameObject* toilet) {
  // Taken before the push, so it is the new slot: the fourth toilet gets index 3 and y 9.6 at the
  // default height.
  const int index = Count();
  toilet->transform->SetParent(tfToilet.Get(), false);
  toilet->transform->SetLocalPosition({0, toiletHeight * index, 0});
  toilet->transform->SetLocalRotation(engine::Quaternion::identity());
  // Part of the stack's body from now on: walls meet it, goals no longer count it as one.
  if (auto* c = toilet->GetComponent<engine::Collider>()) c->SetTrigger(false);
  _listToilet.push_back(toilet);
}

void Character::AddBlock(engine::GameObject* toilet) {
  if (!toilet) return;
  toilet->name = "Toilet_" + std::to_string(Count());
  Stack(toilet);
  UpdateCharacterHeight();
}

void Character::AddBlocks(const std::vector<engine::GameObject*>& toilets) {
  for (engine::GameObject* t : toilets)
    if (t) Stack(t);
  UpdateCharacterHeight();
}

void Character::UpdateCharacterHeight() {
  if (engine::Transform* bob = objBob.Get()) {
    // A slide still running from CloseUp would pull the rider back to its old height.
    engine::Tweens::Kill(bob);
    bob->SetLocalPosition({0, toiletHeight * Count(), 0});
  }
}

void Character::RemoveBlock(engine::GameObject* toilet) {
  if (!toilet) return;
  for (int i = 0; i < Count(); ++i) {
    engine::GameObject* t = _listToilet[static_cast<size_t>(i)].Get();
    // Matched by name, so among duplicate names the lowest one goes; no match changes nothing.
    if (t && t->name == toilet->name) {
      RemoveBlockAtIndex(i);
      return;
    }
  }
}

void Character::RemoveBlockAtIndex(int index) {
  if (index < 0 || index >= Count()) return;
  engine::GameObject* t = _listToilet[static_cast<size_t>(index)].Get();
  // The slot goes even if its object no longer exists, so CloseUp works from the new count.
  _listToilet.erase(_listToilet.begin() + index);
  if (t) {
    Game* g = GetGame();
    // Left behind on the course: it streams away with it and meets nothing more.
    engine::Tweens::Kill(t->transform);
    t->transform->SetParent(g && g->tfMoving ? g->tfMoving.Get() : nullptr, true);
    t->SetTag("Untagged");
    if (auto* c = t->GetComponent<engine::Collider>()) c->SetEnabled(false);
    engine::Tweens::LocalMoveY(t->transform, 0.0f, 0.3f);
  }
  CloseUp();
}

void Character::CloseUp() {
  for (int i = 0; i < Count(); ++i) {
    engine::GameObject* t = _listToilet[static_cast<size_t>(i)].Get();
    if (!t) continue;
    // Names follow the slots again: after Toilet_1 leaves, the old Toilet_2 takes its name and
    // slides from 6.4 to 3.2.
    t->name = "Toilet_" + std::to_string(i);
    engine::Tweens::Kill(t->transform);
    engine::Tweens::LocalMoveY(t->transform, toiletHeight * i, SLIDE_SECONDS);
  }
  if (engine::Transform* bob = objBob.Get()) {
    engine::Tweens::Kill(bob);
    engine::Tweens::LocalMoveY(bob, toiletHeight * Count(), SLIDE_SECONDS);
  }
}

engine::Coroutine Character::DropAll() {
  // Three toilets take 1.5 s, as a wait follows the last one too. The test is repeated after each
  // wait, so a toilet lost meanwhile just shortens the drop.
  while (!_listToilet.empty()) {
    RemoveBlockAtIndex(Count() - 1);
    Play(SoundIDs::SFX_FLUSH_1, SoundIDs::SFX_FLUSH_2);
    co_await engine::WaitSeconds(DROP_INTERVAL);
  }
  Game* g = GetGame();
  if (!g) co_return;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_WIN);
  g->SetWin();
}

}  // namespace SurfGame
