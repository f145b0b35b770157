/*
 * Runs a digging level: a held pointer carves the sand, and the fate of the water drops helps
 * decide the result. BeginGame resets the counters and starts SetUp, which counts the drops, cuts
 * the holes and then switches the water on. Each fixed update turns the held pointer into a point
 * on the dig plane and hands new points to Dig. The OnWater callbacks can end the run in a loss;
 * isWillWin is set by either ending and holds off later results while Ending waits.
 */
#include "games/WaterFlower/Game.h"

#include <cmath>

#include "framework/behaviours/CharacterPrefab.h"
#include "framework/game/HapticFeedback.h"
#include "framework/math/Expantions.h"
#include "games/WaterFlower/HoleItem.h"
#include "games/WaterFlower/SandItem.h"
#include "games/WaterFlower/WaterItem.h"
#include "games/WaterFlower/WinPos.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/sequence/SequenceScheduler.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/ParticleSystem.h"
#include "presentation/sound/SoundSystem.h"

namespace WaterFlower {

using engine::Vector2;
using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  waterNumber = fireNumber = winChange = 0;
  isWillWin = isHold = isMouseStart = false;
  // Keeps CheckWaterLeft from finding no live drops and calling a loss before SetUp has finished.
  setUp = false;
  if (WinPos* w = winPos.Get()) {
    AddObject(w);
    if (w->character) w->character->SetFace(Brivolt::FaceID::NORMAL);
  }
  StartCoroutine(SetUp());
}

engine::Coroutine Game::SetUp() {
  if (engine::Transform* t = tfWater.Get())
    for (WaterItem* drop : t->gameObject->GetComponentsInChildren<WaterItem>(true)) {
      ++(drop->isWater ? waterNumber : fireNumber);
      AddObject(drop);
    }
  winChange = waterNumber;
  co_await engine::WaitSeconds(SET_UP_WAIT);
  if (engine::Transform* t = tfIttems.Get())
    for (HoleItem* hole : t->gameObject->GetComponentsInChildren<HoleItem>(true)) {
      const Vector3 local = hole->transform->localPosition();  // read as a world point
      for (auto& s : Sands)
        if (SandItem* sand = s.Get()) sand->AddContour({local.x, local.y}, {local.x, local.y}, hole->R);
    }
  co_await engine::WaitSeconds(SET_UP_WAIT);
  // Switched on only after the holes have been cut into the sand.
  if (engine::GameObject* w = objWaters.Get()) w->SetActive(true);
  setUp = true;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  CheckWaterLeft();
}

bool Game::DigPoint(Vector2 screen, Vector3& out) const {
  const engine::Camera* cam = _cam.Get();
  if (!cam) return false;
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  const Vector3 f = transform->forward();
  const float offset = -std::abs(Vector3::Dot(f, transform->position()));
  const float along = Vector3::Dot(f, ray.direction);
  // A ray almost parallel to the plane has no usable hit, and the division below would blow up.
  if (std::abs(along) < 1e-6f) return false;
  // Solves dot(f, origin + direction * t) = offset. With f = (0, 0, 1), offset -2 and a ray from z
  // = -10 straight along f, t is 8 and the hit lies at z = -2.
  const float t = (offset - Vector3::Dot(f, ray.origin)) / along;
  out = Expantions::Round(ray.origin + ray.direction * t);
  return true;
}

void Game::FixedUpdateGame(float dt) {
  Base::FixedUpdateGame(dt);
  bool digging = false;
  Vector3 p;
  if (isHold && engine::Input::GetMouseButton(0)) {
    if (engine::GameObject* tut = objTut.Get()) tut->SetActive(false);
    const Vector3 mouse = engine::Input::mousePosition();
    if (DigPoint({mouse.x, mouse.y}, p)) {
      digging = true;
      // A pointer at rest still counts as digging, which keeps the stroke going, but it cuts
      // nothing again.
      if (p.x != oldXY.x || p.y != oldXY.y || p.z != oldXY.z) Dig(p);
    }
  }
  if (!digging) strokeSounded = false;
  isMouseStart = digging;
}

void Game::Dig(Vector3 p) {
  // A fast stroke joins up with the last point; short moves dig overlapping circles.
  Vector3 start = p;
  // isMouseStart still holds the previous step's value here, so a new stroke is not joined to the
  // end of the last one. With R = 0.5, a move longer than 0.1 cuts from oldXY to p, a shorter one
  // only around p.
  if (isMouseStart && Vector2::Distance({p.x, p.y}, {oldXY.x, oldXY.y}) > R / 5) start = oldXY;
  bool changed = false;
  // AddContour stands on the left of the or, so every sand is cut even after one has reported a
  // change.
  for (auto& s : Sands)
    if (SandItem* sand = s.Get()) changed = sand->AddContour({start.x, start.y}, {p.x, p.y}, R) || changed;
  oldXY = p;
  if (!changed) return;
  if (engine::ParticleSystem* ps = PS_sand.Get()) {
    ps->transform->SetPosition(p);
    ps->Emit(3);
  }
  if (!strokeSounded) {
    strokeSounded = true;
    if (SoundSystem* s = SoundSystem::Instance())
      s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
  }
}

void Game::OnClick() { isHold = true; }
void Game::OnClickDone() { isHold = false; }

int Game::LiveWaterCount() const {
  int n = 0;
  for (const auto& ref : gameItems)
    if (const auto* drop = dynamic_cast<const WaterItem*>(ref.Get()); drop && drop->isWater && !drop->IsDeleted()) ++n;
  return n;
}

void Game::CheckWaterLeft() {
  if (setUp && !isWillWin && GetRunState() == ::BaseGame::RunState::RUNNING && LiveWaterCount() == 0) {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
    SetLose();
  }
}

void Game::OnWaterGone() { CheckWaterLeft(); }

void Game::OnWaterStuck() {
  // Only winChange falls here, while OnWaterDestroy lowers both counters. With 10 drops, 4
  // destroyed and then 6 stuck, winChange reaches 0 and the run is lost although waterNumber is
  // still 6.
  --winChange;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_IMPACT_SOFT_1);
  if (winChange <= 0 && !isWillWin) SetLose();
}

void Game::OnWaterDestroy() {
  --waterNumber;
  --winChange;
  if (waterNumber <= 0 && !isWillWin) SetLose();
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactLight);
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_IMPACT_SQUISHY_1, SoundIDs::SFX_IMPACT_SQUISHY_3);
}

void Game::OnWillWin() {
  if (isWillWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  // Set before Ending starts, so no second ending can begin during its wait and the loss checks
  // stay quiet.
  isWillWin = true;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_FLUSH_1);
  StartCoroutine(Ending(true));
}

void Game::OnWillLose() {
  if (isWillWin || GetRunState() != ::BaseGame::RunState::RUNNING) return;
  isWillWin = true;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_EXPLODE);
  StartCoroutine(Ending(false));
}

engine::Coroutine Game::Ending(bool win) {
  if (WinPos* w = winPos.Get()) win ? w->OnWin() : w->OnLose();
  co_await engine::WaitSeconds(END_WAIT);
  win ? SetWin() : SetLose();
}

}  // namespace WaterFlower
