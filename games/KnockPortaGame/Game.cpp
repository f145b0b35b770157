/*
 * Runs the knock level from the overlay's arrival to the win. BeginGame gets the HUD view and
 * hands it the level's speed; a tap comes through KnockButton into OnClickMe, which freezes the
 * pointer, judges its position and starts one of three coroutines. canClick is the lock between
 * them: OnClickMe clears it, and ResumeSequence, reached directly after a hit or through
 * MissSequence, sets it again. WinSequence leaves it cleared and ends in SetWin.
 */
#include "games/KnockPortaGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "games/KnockPortaGame/HUD.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace KnockPortaGame {

using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  hud.Reset();
  // The callback holds a Ref and checks it instead of capturing this, so a view that arrives after
  // the controller has gone is ignored.
  engine::Ref<Game> self = this;
  auto keep = [self](engine::GameObject* view) {
    Game* g = self.Get();
    if (!g || !view) return;
    g->hud = view->GetComponent<HUD>();  // another view arriving leaves it empty
    if (HUD* h = g->hud.Get()) h->speed = g->speed;
  };
  // A refresh reuses the overlay already pushed; if the handle yields no view, a new one is pushed
  // as on a first start.
  engine::GameObject* kept = isRefresh ? LooGames::ViewHooks::ViewOf(hudView) : nullptr;
  if (kept)
    keep(kept);
  else
    hudView = LooGames::ViewHooks::PushForeground(HUD::VIEW, keep);
  Base::BeginGame(isRefresh);
  canClick = true;
}

void Game::EndGame(bool isRefresh) {
  hud.Reset();
  if (!isRefresh) {
    LooGames::ViewHooks::Pop(hudView);  // the overlay this level pushed, whatever lies over it
    hudView = 0;
  }
  Base::EndGame(isRefresh);
}

void Game::Shake(bool winning) {
  Brivolt::CameraShake* shake = _cameraShake.Get();
  // A level without a camera shake also goes without the haptic and the sound, as they come after
  // this return.
  if (!shake) return;
  shake->Shake(0.5f);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  if (SoundSystem* s = SoundSystem::Instance()) {
    if (winning)
      s->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_2, SoundIDs::SFX_DUCK_HIT_3);
    else
      s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  }
}

void Game::OnClickMe() {
  if (!canClick || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  HUD* h = hud.Get();
  engine::Animator* duck = _duckAnimator.Get();
  // Until the overlay (and the duck) are there a tap has nothing to knock: it waits for them.
  if (!h || !duck) return;
  canClick = false;
  // ResumeSequence restores this saved value; without it the pointer would stay at speed 0.
  h->_oldSpeed = h->speed;
  h->speed = 0;
  if (!HUD::InBand(h->currentPos)) {
    StartCoroutine(MissSequence());
    return;
  }
  duck->SetTrigger("hit");
  duck->SetSpeed(2);
  Shake(false);
  ++_score;
  // The score is counted before the test: with CompleteScore 3, the first two hits resume the
  // swing and the third wins.
  if (_score < CompleteScore) {
    if (Brivolt::Emoji* e = _emoji.Get()) e->OnRandomEmoji();
    StartCoroutine(ResumeSequence());
  } else {
    if (Brivolt::Emoji* e = _emoji.Get()) e->SetEmoji(Brivolt::EMOJISTATUS::ANGRY);
    StartCoroutine(WinSequence());
  }
  if (ScoreEvent) ScoreEvent->Raise(1);
}

engine::Coroutine Game::ResumeSequence() {
  co_await engine::WaitSeconds(0.5f);
  if (HUD* h = hud.Get()) {
    h->speed = h->_oldSpeed;
    h->PutAtEnd();
  }
  co_await engine::WaitSeconds(0.2f);
  canClick = true;
}

engine::Coroutine Game::MissSequence() {
  engine::GameObject* duck = _duckAnimator ? _duckAnimator->gameObject : nullptr;
  // Read before the tweens start, so that it is the pose to return to.
  const Vector3 rest = duck ? duck->transform->localPosition() : Vector3::zero();
  if (duck) {
    engine::Tweens::LocalRotate(duck->transform, Vector3(0, 0, 90), 0.2f);
    engine::Tweens::LocalMoveY(duck->transform, 1.2f, 0.2f);
  }
  Shake(false);
  co_await engine::WaitSeconds(0.2f);
  if (objExplode) objExplode->SetActive(true);
  if (objPoop) objPoop->SetActive(true);
  co_await engine::WaitSeconds(0.5f);
  if (_duckAnimator) {
    engine::Transform* t = _duckAnimator->gameObject->transform;
    // A tween still running would write over the pose restored below.
    engine::Tweens::Kill(t);
    t->SetLocalEulerAngles(Vector3::zero());
    t->SetLocalPosition(rest);
  }
  if (objExplode) {
    // Hiding and showing it again restarts its pop for the moment the duck drops back.
    objExplode->SetActive(false);
    objExplode->SetActive(true);
  }
  if (objPoop) objPoop->SetActive(false);
  if (WrongEvent) WrongEvent->Raise(Vector3::zero());
  co_await ResumeSequence();
}

engine::Coroutine Game::WinSequence() {
  co_await engine::WaitSeconds(0.6f);
  if (objGround) engine::Tweens::LocalRotate(objGround->transform, Vector3(0, 0, 0), 0.5f);
  co_await engine::WaitSeconds(0.5f);
  Shake(true);
  if (objExplode) objExplode->SetActive(true);
  if (objDuck) objDuck->SetActive(false);
  if (objDoor) engine::Tweens::LocalRotate(objDoor->transform, Vector3(0, 120, 0), 1.0f).SetEase(engine::Ease::OUT_ELASTIC);
  co_await engine::WaitSeconds(1.0f);
  SetWin();
}

void KnockButton::OnPointerDown(engine::PointerEventData& data) {
  if (data.pointerId > 0) return;  // only the primary pointer plays
  if (Game* g = game.Get()) g->OnClickMe();
}

}  // namespace KnockPortaGame
