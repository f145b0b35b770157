/*
 * Turns drags into rig rotation and counts dead germs towards the win. BeginGame sets the target
 * score from the germs in the scene, OnDrag adds the pointer's movement to the rig's angles and
 * clamps them, and OnScore compares the running score with the target. The drag state is
 * lastPosition alone, which OnTouchUp and BeginGame put back to zero.
 */
#include "games/FindGermGame/Game.h"

#include <algorithm>
#include <cmath>

#include "framework/game/HapticFeedback.h"
#include "games/FindGermGame/Items.h"
#include "platform/engine/object/GameObject.h"
#include "presentation/sound/SoundSystem.h"

namespace FindGermGame {

using engine::Vector3;

namespace {

float To360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void Game::OnCreated() {
  Base::OnCreated();
  SetWaitingHapticTime(0.5f);
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  CompleteScore = 0;
  if (engine::Transform* germs = tfGerms.Get())
    for (int i = 0; i < germs->childCount(); ++i) {
      // Counts only active children with a GermItem, so the target matches the number of OnScore
      // calls to expect.
      engine::GameObject* go = germs->GetChild(i)->gameObject;
      if (go->activeSelf() && go->GetComponent<GermItem>()) ++CompleteScore;
    }
  lastPosition = Vector3::zero();
  SetWaitingHapticTime(0.5f);
}

Vector3 Game::ClampAngles(Vector3 e) const {
  e.x = To360(e.x);
  e.y = To360(e.y);
  // Angles under 180 are turns one way and angles above it are turns the other way. With the
  // default limits an x of 20 becomes 4.7, while -20 is first wrapped to 340 and then raised to
  // 360 - 14 = 346.
  if (e.x < 180.0f)
    e.x = std::min(e.x, minY);
  else if (e.x > 180.0f)
    e.x = std::max(e.x, 360.0f - maxX);
  if (e.y < 180.0f)
    e.y = std::min(e.y, maxY);
  else if (e.y > 180.0f)
    e.y = std::max(e.y, 360.0f - maxY);
  return e;
}

void Game::OnDrag(engine::PointerEventData& data) {
  IsWillHaptic = true;
  if (data.pointerId > 0) return;
  engine::Transform* rig = tfVirusCamera.Get();
  if (!rig) return;
  const Vector3 p = data.worldPosition;
  // The first drag event only records its point, so the difference is zero and the rig doesn't
  // jump to the finger.
  if (lastPosition == Vector3::zero()) lastPosition = p;
  const Vector3 d = p - lastPosition;
  const Vector3 e = rig->localEulerAngles() + Vector3(-d.y, d.x, 0) * speed;
  rig->SetLocalEulerAngles(ClampAngles(e));
  lastPosition = p;
}

void Game::OnTouchUp() {
  lastPosition = Vector3::zero();
  SetWaitingHapticTime(0.5f);
}

void Game::OnScore() {
  ++_score;
  if (_score == CompleteScore) StartCoroutine(WinSequence());
  SetWaitingHapticTime(0.5f);
  if (ScoreEvent) ScoreEvent->Raise(1);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
}

engine::Coroutine Game::WinSequence() {
  co_await engine::WaitSeconds(0.5f);
  SetWin();
}

}  // namespace FindGermGame
