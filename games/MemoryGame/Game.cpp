/*
 * Runs one round of the door shuffle. BeginGame closes taps and starts ShuffleSequence, which
 * plays the swaps of LevelData on a shared pivot and then opens taps. A picked door comes back
 * through OnPick, and PickSequence ends the round in SetLose if the door has hasBob set, or in
 * SetWin if not. Doors can go away during a wait, so the coroutines read their references again
 * afterwards.
 */
#include "games/MemoryGame/Game.h"

#include <algorithm>

#include "framework/behaviours/Emoji.h"
#include "games/MemoryGame/DoorItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace MemoryGame {

using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  _canTap = false;
  StartCoroutine(ShuffleSequence());
}

bool Game::IsRegistered(const DoorItem* door) const {
  for (const auto& ref : gameItems)
    if (ref.Get() == door) return true;
  return false;
}

// Adds up the waits of ShuffleSequence and has to change with them: two swaps of 0.5 s give 1.8 +
// 0.6 + 0.6 = 3.0 s.
float Game::ShuffleSeconds() const {
  float total = 0.5f + 0.8f + 0.5f;
  for (const RotateData& r : LevelData) total += r.timeRotate + 0.1f;
  return total;
}

engine::Coroutine Game::ShuffleSequence() {
  co_await engine::WaitSeconds(0.5f);
  for (auto& ref : listPos)
    if (DoorItem* d = ref.Get()) d->OnStartAnim();
  co_await engine::WaitSeconds(0.8f);
  const int count = static_cast<int>(listPos.size());
  for (const RotateData& swap : LevelData) {
    engine::Transform* pivot = tfRotate.Get();
    // Content is checked at load; a swap that still names no door is passed over.
    if (!pivot || swap.pos1 < 0 || swap.pos2 < 0 || swap.pos1 >= count || swap.pos2 >= count) continue;
    // The numbers name doors by list entry, not by place, as listPos is not reordered here: after
    // a swap of 0 and 1, the number 1 means the door now standing where 0 began.
    DoorItem* a = listPos[static_cast<size_t>(swap.pos1)].Get();
    DoorItem* b = listPos[static_cast<size_t>(swap.pos2)].Get();
    if (!a || !b) continue;
    Vector3 mid = (a->transform->position() + b->transform->position()) * 0.5f;
    mid.y = 0;
    pivot->SetPosition(mid);
    // The pivot goes back to 0 before the doors are attached; left at 180 from the last swap, the
    // turn to 180 would move nothing.
    pivot->SetLocalEulerAngles(Vector3::zero());
    a->transform->SetParent(pivot, true);
    b->transform->SetParent(pivot, true);
    engine::Tweens::LocalRotate(pivot, Vector3(0, 180, 0), swap.timeRotate, engine::RotateMode::FAST_BEYOND_360);
    co_await engine::WaitSeconds(swap.timeRotate);
    if (DoorItem* da = listPos[static_cast<size_t>(swap.pos1)].Get()) da->transform->SetParent(tfPorta.Get(), true);
    if (DoorItem* db = listPos[static_cast<size_t>(swap.pos2)].Get()) db->transform->SetParent(tfPorta.Get(), true);
    co_await engine::WaitSeconds(0.1f);
  }
  // A swap turns its two doors by half a circle, so their facing depends on how often they moved;
  // this brings them to one facing.
  for (auto& ref : listPos)
    if (DoorItem* d = ref.Get()) engine::Tweens::Rotate(d->transform, Vector3(0, 180, 0), 0.5f);
  co_await engine::WaitSeconds(0.5f);
  _canTap = true;
  if (engine::GameObject* tut = objTut.Get()) tut->SetActive(false);
}

void Game::OnPick(DoorItem* door) { StartCoroutine(PickSequence(door)); }

engine::Coroutine Game::PickSequence(engine::Ref<DoorItem> door) {
  if (DoorItem* d = door.Get()) d->OnOpen();
  co_await engine::WaitSeconds(0.2f);
  DoorItem* d = door.Get();
  if (!d) co_return;
  if (d->hasBob) {
    if (Brivolt::Emoji* e = d->_emoji.Get()) e->OnRandomAngry();
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_2, SoundIDs::SFX_DUCK_HIT_3);
    co_await engine::WaitSeconds(1.0f);
    SetLose();
    co_return;
  }
  if (Brivolt::Emoji* e = d->_emoji.Get()) e->OnRandomHappy();
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_COLLECT_ITEM_1);
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  OnWillWin(d->transform->position());
  // The wait matches the 0.5 s move in OnWillWin, so the door closes as the character arrives.
  co_await engine::WaitSeconds(0.5f);
  if (DoorItem* again = door.Get()) again->OnClose();
  co_await engine::WaitSeconds(0.5f);
  SetWin();
}

void Game::OnWillWin(Vector3 position) {
  engine::GameObject* bob = objBob.Get();
  if (!bob) return;
  bob->transform->SetParent(tfPorta.Get(), true);
  // The x and z angles are kept, so the tween changes just the turn about y.
  const Vector3 e = bob->transform->localEulerAngles();
  engine::Tweens::LocalRotate(bob->transform, Vector3(e.x, 0, e.z), 0.2f);
  engine::Tweens::LocalMove(bob->transform, Vector3(position.x, 0, position.z), 0.5f);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
}

void Game::OnWillWin() {
  if (isWillWin) return;
  StartCoroutine(WillWinSequence());
}

engine::Coroutine Game::WillWinSequence() {
  co_await engine::WaitSeconds(1.0f);
  SetWin();
}

}  // namespace MemoryGame
