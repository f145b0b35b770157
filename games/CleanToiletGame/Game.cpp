/*
 * Each frame UpdateGame steps the glow pulse, turns pointer movement into a shift of the virtual
 * aim point and then acts on the state. In RUN the aim point becomes a ray whose hit goes to the
 * painter and the hose. Points come in through OnScore, and the last one needed moves to OUTRO,
 * which starts the Victory coroutine. ApplyLight sets mixAlphaScale, which ProcessMixAlpha
 * multiplies into the glow, so light and glow fade together.
 */
#include "games/CleanToiletGame/Game.h"

#include "framework/behaviours/SwipeMovers.h"
#include "games/CleanToiletGame/Hose.h"
#include "games/CleanToiletGame/MousePainter.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/Renderer.h"
#include "presentation/sound/SoundSystem.h"

namespace CleanToiletGame {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void Game::OnCreated() {
  Base::OnCreated();
  hitLayerMask = engine::LayerMask::GetMask({"Item", "Wall"});
  if (item) {
    mousePainter = item->GetComponent<MousePainter>();
    itemRenderer = item->GetComponent<engine::Renderer>();
    if (itemRenderer) itemMaterial = itemRenderer->material();
  }
  if (itemMaterial) mixColor = itemMaterial->GetColor("_MixColor");
  StopWater();
}

void Game::OnDestroyed() {
  Base::OnDestroyed();
  StopWater();
}

void Game::StopWater() {
  if (engine::AudioSource* s = waterAudio.Get()) s->Stop();
  waterAudio.Reset();
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  // What the light has now becomes the bright end of ApplyLight's blend.
  if (mainLight) {
    lightColor = mainLight->color;
    lightIntensity = mainLight->intensity;
  }
  state = State::IDLE;
  timer = 0.0f;
  isDragging = false;
  screenWidth = static_cast<float>(engine::Screen::width());
  screenHeight = static_cast<float>(engine::Screen::height());
  screenPos = {screenWidth * 0.5f, screenHeight * 0.5f};
  mixAlphaScale = 0.0f;
  mixAlpha = mixAlphaMin;
  mixAlphaDir = 1;
  StopWater();
}

// From 0.1 rising, with bounds 0.1 and 0.5, a step of 1 s reaches 0.6. The 0.1 too much is worth
// 0.2 s, which runs downwards from 0.5 and ends at 0.4. The guard of 64 ends the loop when the
// bounds are equal and the time left never shrinks.
void Game::ProcessMixAlpha(float dt) {
  if (dt > 0) {
    float left = dt;
    // The pulse reflects at its bounds: the overshoot turns back into time on the way back.
    for (int guard = 0; left > 0 && guard < 64; ++guard) {
      mixAlpha += left * MIX_ALPHA_SPEED * mixAlphaDir;
      left = 0;
      if (mixAlphaDir > 0 && mixAlpha >= mixAlphaMax) {
        left = (mixAlpha - mixAlphaMax) / MIX_ALPHA_SPEED;
        mixAlpha = mixAlphaMax;
        mixAlphaDir = -1;
      } else if (mixAlphaDir < 0 && mixAlpha <= mixAlphaMin) {
        left = (mixAlphaMin - mixAlpha) / MIX_ALPHA_SPEED;
        mixAlpha = mixAlphaMin;
        mixAlphaDir = 1;
      }
    }
  }
  mixColor.a = mixAlpha * mixAlphaScale;
  if (itemMaterial) itemMaterial->SetColor("_MixColor", mixColor);
}

// t runs from 0, bright, to 1, dark. The glow scale is set before the null check, so the pulse
// works without a light.
void Game::ApplyLight(float t) {
  mixAlphaScale = t;
  if (!mainLight) return;
  mainLight->color = engine::Color::Lerp(lightColor, lightColorDark, t);
  mainLight->intensity = lightIntensity + (lightIntensityDark - lightIntensity) * engine::Mathf::Clamp01(t);
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  ProcessMixAlpha(dt);
  if (state != State::OUTRO) {
    Vector3 m = Input::mousePosition();
    Vector2 pointer{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) {
      isDragging = true;
      // Without this the first step of a drag would include the gap since the last one, and the
      // aim would jump.
      dragLastScreenPos = pointer;
      if (!waterAudio || !waterAudio->isPlaying())
        if (SoundSystem* sound = SoundSystem::Instance())
          waterAudio = sound->PlayAmbience(SoundIDs::SFX_Water_LOOP_SS_1);
    }
    if (Input::GetMouseButtonUp(0)) {
      isDragging = false;
      if (hose) hose->SetActive(false);
      StopWater();
    }
    if (Input::GetMouseButton(0) && isDragging) {
      // Only the movement counts: a finger going from (100, 200) to (130, 180) moves an aim of
      // (360, 640) to (390, 620). Movement past a screen edge is lost, so turning back takes
      // effect at once.
      screenPos = screenPos + (pointer - dragLastScreenPos);
      screenPos.x = engine::Mathf::Clamp(screenPos.x, 0.0f, screenWidth);
      screenPos.y = engine::Mathf::Clamp(screenPos.y, 0.0f, screenHeight);
      dragLastScreenPos = pointer;
      IsWillHaptic = true;
    }
  }
  switch (state) {
    case State::RUN:
      Run();
      break;
    case State::INTRO:
      timer += dt;
      if (timer >= INTRO_TIME) {
        state = State::RUN;
        timer = INTRO_TIME;
      }
      ApplyLight(timer / INTRO_TIME);
      break;
    case State::IDLE:
      if (isDragging) {
        timer = 0.0f;
        state = State::INTRO;
      }
      break;
    default:
      break;
  }
}

void Game::Run() {
  if (!_mainCamera) return;
  engine::Ray ray = _mainCamera->ScreenPointToRay(screenPos);
  // Used when the ray hits nothing, and to turn the dry hose between drags.
  Vector3 far = ray.origin + ray.direction * HOSE_MAX_DIST;
  if (!isDragging) {
    if (hose) hose->SetDirection(far);
    return;
  }
  if (hose) hose->SetActive(true);
  engine::RaycastHit hit;
  Vector3 target = far;
  if (engine::Physics::Raycast(ray, hit, HOSE_MAX_DIST, hitLayerMask)) {
    if (mousePainter) mousePainter->Process(hit);
    target = hit.point;
  }
  // Painting may have ended the run (the last cell): the hose is already off then.
  if (hose && state == State::RUN) hose->SetTarget(target);
}

void Game::OnScore() {
  _score += 1;
  // The state changes before the event goes out, so listeners already see OUTRO on the winning
  // point. Further points leave the state alone, as SetState ignores a repeat, so Victory is not
  // started twice.
  if (_score >= CompleteScore) SetState(State::OUTRO);
  if (ScoreEvent) ScoreEvent->Raise(1);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactMedium);
}

void Game::SetState(State next) {
  if (next == state) return;
  state = next;
  switch (next) {
    case State::INTRO:
      timer = 0.0f;
      break;
    case State::RUN:
      mixAlphaScale = 1.0f;
      break;
    case State::OUTRO:
      if (hose) hose->SetActive(false);
      timer = 0.0f;
      isDragging = false;
      StartCoroutine(Victory());
      break;
    default:
      break;
  }
}

engine::Coroutine Game::Victory() {
  // Cells not yet cleaned lose their dirt here too: at 60 points of 100 cells, 40 may remain.
  if (itemMaterial) itemMaterial->SetTexture("_MaskTex", nullptr);
  StopWater();
  co_await engine::WaitSeconds(0.5f);
  if (objWin) objWin->SetActive(true);
  if (engine::Animator* anim = EndGameWaitAnimation.Get()) {
    anim->SetEnabled(true);
    anim->SetTrigger(endGameTrigger);
    co_await engine::WaitSeconds(1.0f);
  }
  if (Brivolt::AutoRotate* spin = autoRotate.Get()) {
    Vector3 e = spin->transform->localEulerAngles();
    engine::Tweens::LocalRotate(spin->transform, Vector3(e.x, 0, e.z), 0.5f);
    // Disabled at once, so it does not turn against the tween.
    spin->SetEnabled(false);
  }
  // A zero cameraPos means no camera move, so the origin cannot be a target.
  if (cameraPos != Vector3::zero() && _mainCamera) {
    co_await engine::WaitSeconds(0.5f);
    engine::Tweens::LocalMove(_mainCamera->transform, cameraPos, 0.5f);
    co_await engine::WaitSeconds(1.0f);
    co_await engine::WaitSeconds(1.0f);
  } else {
    co_await engine::WaitSeconds(1.0f);
  }
  // SetState zeroed timer and UpdateGame leaves it alone in OUTRO, so this loop alone advances it
  // and brings the light back.
  while (timer < OUTRO_TIME) {
    timer += engine::Time::deltaTime();
    ApplyLight(1.0f - engine::Mathf::Min(timer / OUTRO_TIME, 1.0f));
    co_await engine::NextFrame();
  }
  SetWin();
}

}  // namespace CleanToiletGame
