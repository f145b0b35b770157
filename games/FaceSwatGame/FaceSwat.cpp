/*
 * Runs a level from its launch schedule to its result. UpdateGame advances the clock, calls Launch
 * for the next thing due and passes new touches to OnTap, which scores and checks for the win.
 * OnObjectEnd is the losing way out. The three ObjectComing lists are matched by index, and
 * isResult stops both launches and taps once the level is decided.
 */
#include "games/FaceSwatGame/FaceSwat.h"

#include <algorithm>

#include "framework/game/HapticFeedback.h"
#include "framework/math/Helper.h"
#include "games/FaceSwatGame/Game.h"
#include "games/FaceSwatGame/StopSign.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "presentation/sound/SoundSystem.h"

namespace FaceSwatGame {

void FaceSwat::BeginGame() {
  GameItem::BeginGame();
  // One point for each listed thing, so five things need a score of 5.
  if (Game* g = GetGame()) g->CompleteScore = static_cast<int>(ObjectComings.size());
  ResetLevel();
}

void FaceSwat::ResetLevel() {
  if (!GetGame()) return;
  if (objTut) objTut->SetActive(false);
  showTut = false;
  timeCounter = 0;
  nextSpawnIndex = 0;
  resultTimeCounter = 0;
  isResult = false;
  isResultWin = false;
  activeObjects.clear();
  activeObjects.reserve(ObjectComingDatas.size());
  for (size_t i = 0; i < ObjectComingTimes.size() && i < ObjectComings.size(); ++i)
    if (ObjectComing* o = ObjectComings[i].Get()) {
      o->gameObject->SetActive(false);
      // The link back to this item is set for things still waiting, before Launch calls SetData.
      o->_face = this;
    }
}

void FaceSwat::OnCheckShowTut() {
  showTut = true;
  if (objTut) objTut->SetActive(true);
}

const std::string& FaceSwat::GetName() const { return gameObject->name; }

void FaceSwat::DestroyLevel() { engine::Object::Destroy(gameObject); }

void FaceSwat::UpdateGame(float dt) {
  GameItem::UpdateGame(dt);
  if (isResult) {
    resultTimeCounter += dt;
    // The counter stays above 2 s, so the item is disabled before the win is reported to keep
    // later frames from reporting it again. After a loss isResultWin is false and nothing more
    // happens here.
    if (resultTimeCounter >= 2.0f && isResultWin) {
      SetEnabled(false);
      SetWin();
    }
    return;
  }
  if (!showTut) {
    timeCounter += dt;
    // The three lists are checked to be as long at load; the shortest bounds them anyway.
    const size_t count = std::min({ObjectComings.size(), ObjectComingDatas.size(), ObjectComingTimes.size()});
    // At most one launch a frame and strictly in list order: with times 2 and 1, the second thing
    // waits for the first and goes on the frame after it.
    if (static_cast<size_t>(nextSpawnIndex) < count && timeCounter >= ObjectComingTimes[nextSpawnIndex]) Launch();
  }
  // Taps are dropped while the sign is moving, but the clock and launches above have already run.
  if (stopSign && stopSign->IsAnim()) return;
  const engine::Touch touch = Helper::GetTouch();
  if (touch.phase != engine::TouchPhase::BEGAN || Helper::IsTouchAtTop(touch.position)) return;
  OnTap(touch.position);
}

void FaceSwat::Launch() {
  const size_t i = static_cast<size_t>(nextSpawnIndex);
  if (ObjectComing* o = ObjectComings[i].Get()) {
    o->SetData(this, ObjectComingDatas[i]);
    activeObjects.push_back(o);
    if (i == 0 && isShowTutorial) o->OnSetFirstObject();
  }
  // Advances even when the object is gone, so an empty entry doesn't hold up the ones after it.
  ++nextSpawnIndex;
}

void FaceSwat::OnTap(engine::Vector2 screenPoint) {
  engine::Camera* cam = LevelCamera.Get();
  if (!cam) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), hit)) return;
  // Shown before the hit is examined, so a tap on the wall also brings up the sign.
  if (StopSign* s = stopSign.Get()) s->ShowAtPos(hit.point);
  ObjectComing* thing = hit.collider ? hit.collider.Get()->gameObject->GetComponent<ObjectComing>() : nullptr;
  // A thing already knocked back is on its way out: it scored once and is scenery now.
  if (!thing || thing->IsHit()) return;
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Success);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  // Taken out before the check below, which needs the list empty when the last thing is hit.
  activeObjects.erase(std::remove(activeObjects.begin(), activeObjects.end(), engine::Ref<ObjectComing>(thing)),
                      activeObjects.end());
  thing->Hit();
  if (showTut) {
    showTut = false;
    if (objTut) objTut->SetActive(false);
  }
  const size_t count = std::min({ObjectComings.size(), ObjectComingDatas.size(), ObjectComingTimes.size()});
  // An empty list alone is not a win: with two of three things launched and both knocked back, the
  // third is still to come.
  if (activeObjects.empty() && static_cast<size_t>(nextSpawnIndex) >= count) {
    isResult = true;
    isResultWin = true;
  }
  if (Game* g = GetGame()) g->AddScore(1);
  if (ScoreEvent) ScoreEvent->Raise(1);
}

void FaceSwat::OnObjectEnd(ObjectComing* thing) {
  (void)thing;
  // The first result stands, so several things arriving together lose once, and none can undo a
  // win already marked.
  if (isResult) return;
  isResult = true;
  isResultWin = false;
  activeObjects.clear();
  for (auto& ref : ObjectComings)
    if (ObjectComing* o = ref.Get()) o->SetEnabled(false);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
  SetLose();
}

}  // namespace FaceSwatGame
