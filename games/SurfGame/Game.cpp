/*
 * Moves the course along its own z axis, steers the rig sideways and plays out a loss. PlayArea
 * passes pointer events on: presses and releases go to OnReset, whose first call in a running game
 * also starts the course, and drags leave a step in dragX for UpdateGame. willWin shuts off
 * steering input for either outcome; isLosing marks it as a loss, and isLose later stops the
 * course.
 */
#include "games/SurfGame/Game.h"

#include <algorithm>
#include <cmath>

#include "games/SurfGame/Character.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/sound/SoundSystem.h"

namespace SurfGame {

using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  hasStart = false;
  willWin = false;
  isLose = false;
  isLosing = false;
  lasX = 0;
  dragX = 0;
}

void Game::OnReset() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (!hasStart) {
    hasStart = true;
    if (engine::GameObject* tut = objTutorial.Get()) tut->SetActive(false);
  }
  // Zero in lasX means no earlier sample, so the next drag starts with a step of 0 instead of a
  // jump from the old finger position.
  lasX = 0;
  dragX = 0;
}

void Game::OnDrag(const engine::PointerEventData& data) {
  if (!hasStart || willWin || data.pointerId > 0) return;  // first touch or mouse only
  const float x = data.position.x;
  if (lasX == 0) lasX = x;
  IsWillHaptic = true;
  // Moving from 100 to 110 gives -10, which UpdateGame subtracts, so with a positive speedDrag the
  // rig's x grows.
  dragX = lasX - x;
  lasX = x;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  engine::Transform* course = tfMoving.Get();
  if (!hasStart || !course || isLose) return;
  course->Translate(Vector3(0, 0, speed * dt), engine::Space::SELF);
  // The last drag step keeps acting until the next drag or reset: the rig drifts while the finger rests.
  engine::Transform* rig = tfCharactor.Get();
  if (rig && std::fabs(dragX) > DRIFT_THRESHOLD) {
    Vector3 p = rig->localPosition();
    // maxMove must not be negative: std::clamp needs its low bound no higher than its high one.
    p.x = std::clamp(p.x - dragX * speedDrag, -maxMove, maxMove);
    rig->SetLocalPosition(p);
  }
}

void Game::OnRemoveToilet(engine::GameObject* toilet) {
  Character* c = _char.Get();
  if (!c) return;
  c->RemoveBlock(toilet);
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  if (c->_listToilet.empty() && !c->isWillWin) OnWillLose();
}

void Game::OnWillWin() { willWin = true; }

void Game::OnWillLose() {
  if (willWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  // Set for a loss too, so that drags are ignored and a second call returns early; isLosing keeps
  // Character from turning an end zone reached during the delay into a win.
  willWin = true;
  isLosing = true;
  StartCoroutine(LoseSequence());
}

engine::Coroutine Game::LoseSequence() {
  co_await engine::WaitSeconds(LOSE_DELAY);
  // Until now the course kept moving; from here UpdateGame leaves it still while the rig falls.
  isLose = true;
  if (engine::Transform* rig = tfCharactor.Get()) {
    engine::Tweens::LocalMoveY(rig, FALL_HEIGHT, FALL_SECONDS);
    engine::Tweens::LocalRotate(rig, Vector3(0, 90, 90), FALL_SECONDS);
  }
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
  SetLose();
}

void PlayArea::OnPointerDown(engine::PointerEventData& d) {
  // OnReset gets no pointer data, so a second finger has to be turned away here or it would zero
  // the first one's drag.
  if (d.pointerId > 0) return;
  if (Game* g = game.Get()) g->OnReset();
}

void PlayArea::OnPointerUp(engine::PointerEventData& d) {
  if (d.pointerId > 0) return;
  if (Game* g = game.Get()) g->OnReset();
}

void PlayArea::OnDrag(engine::PointerEventData& d) {
  if (Game* g = game.Get()) g->OnDrag(d);
}

PlayArea* PlayArea::Create(Game* g) {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("PlayCanvas", SORTING_ORDER);
  engine::Image* image = engine::UiBuilder::CreateImage("PlayArea", canvas->transform, nullptr, engine::Color::clear());
  image->rectTransform()->Stretch();
  // Drawn at zero alpha (skipped), yet it still takes the pointer.
  image->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* area = image->gameObject->AddComponent<PlayArea>();
  area->game = g;
  return area;
}

}  // namespace SurfGame
