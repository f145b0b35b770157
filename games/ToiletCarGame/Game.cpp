/*
 * Drives the level as a state machine that alternates between waiting for a swipe and letting the
 * car slide. After a short delay EnterFace collects the cells, counts what must be painted and
 * places the car; a swipe then goes through UpdateGesture and SlideEnd to a target cell, and
 * SetState starts the car. The car reports back through OnActiveTiles, which paints the cells on
 * the way, and UpdateGame paints the last one and decides between another swipe and the result.
 * All painting passes through PaintCell, which raises tilesCount and the score together.
 */
#include "games/ToiletCarGame/Game.h"

#include <cmath>

#include "framework/behaviours/CameraShake.h"
#include "framework/game/HapticFeedback.h"
#include "games/ToiletCarGame/CharacterItem.h"
#include "games/ToiletCarGame/WallItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/render/scene/Camera.h"
#include "presentation/sound/SoundSystem.h"

namespace ToiletCarGame {

using engine::Quaternion;
using engine::Vector3;

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  if (CharacterItem* c = character.Get()) AddObject(c);
  wallMaterial = wallMaterial ? wallMaterial->Clone() : engine::Material::Create();
  wallMaterial->SetColor("_Color", wallColor);
  state = STATE::PREPARING;
  ticker = 0;
}

// Out-of-range indices give null, so callers may pass -1 for a cell beyond the edge.
WallItem* Game::Cell(int index) const {
  return index >= 0 && index < CellCount() ? items[static_cast<size_t>(index)].Get() : nullptr;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  switch (state) {
    case STATE::PREPARING:
      ticker += dt;
      if (ticker >= WAIT_TIMER) SetState(STATE::ENTER_FACE);
      break;
    case STATE::RUNNING: {
      CharacterItem* c = character.Get();
      if (c && c->IsRunning()) break;
      // The end cell may already have been painted by the car's last report; PaintCell then
      // ignores it.
      PaintCell(Cell(characterPostionIndex));
      if (tilesCount < maxTiles) {
        SetState(STATE::CHECK_GESTURE);
      } else {
        if (c) c->Finish();
        ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactLight);
        if (SoundSystem* s = SoundSystem::Instance())
          s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
        SetState(STATE::SWITCH_FACE);
      }
      break;
    }
    case STATE::RESULT: {
      if (ticker < ROTATE_END_TIMER && rotateAroundCount <= 5) {
        ticker += dt;
        if (ticker >= ROTATE_END_TIMER) {
          ticker = 0;
          SetWin();
        }
      }
      engine::Camera* cam = engine::Camera::main();
      if (cameraTicker < CAMERA_ZOOM_TIMER && cam) {
        cameraTicker += dt;
        // Capped at 1 so that a long last frame ends exactly on the target.
        const float t = std::fmin(1.0f, cameraTicker / CAMERA_ZOOM_TIMER);
        cam->transform->SetRotation(Quaternion::Lerp(startCamRotation, nextCamRotation, t).normalized());
        const float k = engine::Eases::InOutSine(t);
        cam->transform->SetPosition(startCamPosition + (nextCamPosition - startCamPosition) * k);
      }
      break;
    }
    default:
      break;
  }
}

void Game::PaintCell(WallItem* cell) {
  if (!cell || cell->IsActive()) return;
  cell->SetMaterial(wallMaterial);
  ++tilesCount;
  ++_score;
  if (ScoreEvent) ScoreEvent->Raise(1);
}

void Game::SetState(STATE next) {
  if (next == state) return;
  // Stored before the entry work, because EnterFace and SWITCH_FACE call SetState again; a later
  // assignment would overwrite the state they chose.
  state = next;
  switch (next) {
    case STATE::ENTER_FACE:
      EnterFace();
      break;
    case STATE::SWITCH_FACE:
      ticker = 0;
      SetState(STATE::RESULT);
      break;
    case STATE::RUNNING:
      overItemCount = 0;
      if (CharacterItem* c = character.Get())
        if (WallItem* cell = Cell(characterPostionIndex)) c->MoveTo(cell->transform->position());
      break;
    case STATE::RESULT:
      EnterResult();
      break;
    default:
      break;
  }
}

void Game::EnterFace() {
  items.clear();
  if (engine::Transform* parent = WallParent.Get())
    for (int i = 0; i < parent->childCount(); ++i)
      if (auto* w = parent->GetChild(i)->gameObject->GetComponent<WallItem>()) items.push_back(w);
  tilesCount = maxTiles = 0;
  CharacterItem* c = character.Get();
  if (c && WallParent) c->transform->SetRotation(WallParent->rotation());
  for (int i = 0; i < CellCount(); ++i) {
    WallItem* cell = Cell(i);
    if (!cell) continue;
    if (cell->IsWalkable()) ++maxTiles;
    if (cell->IsStartPoint) {
      // A start cell of a blocking type is painted and counted too: it must count in the total,
      // or the level would be won one tile early.
      if (!cell->IsWalkable()) ++maxTiles;
      characterPostionIndex = i;
      if (c) c->SpawnAt(cell->transform->position());
      PaintCell(cell);
    }
  }
  CompleteScore = maxTiles;
  if (maxTiles == 0 || tilesCount >= maxTiles) {
    // Nothing is left to paint (no walkable tile, or only the start tile): won at once.
    SetState(STATE::RESULT);
    return;
  }
  // SpawnAt shows the car and clears isFinish, so this is the fallback for a car that no start
  // cell placed: it goes to the first walkable cell.
  if (!c || c->IsHidden() || c->IsFinish()) {
    for (int i = 0; i < CellCount(); ++i)
      if (WallItem* cell = Cell(i); cell && cell->IsWalkable()) {
        characterPostionIndex = i;
        if (c) c->SpawnAt(cell->transform->position());
        PaintCell(cell);
        break;
      }
    if (tilesCount >= maxTiles) {
      SetState(STATE::RESULT);
      return;
    }
  }
  SetState(STATE::CHECK_GESTURE);
}

void Game::EnterResult() {
  cameraTicker = ticker = 0;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  startCamPosition = cam->transform->position();
  nextCamPosition = startCamPosition + cameraOffset;
  startCamRotation = cam->transform->rotation();
  // Multiplying from the left tilts the view about the world's x axis rather than the camera's
  // own.
  nextCamRotation = Quaternion::AngleAxis(15.5f, Vector3::right()) * startCamRotation;
}

void Game::OnPointerDownOrEnter(engine::PointerEventData& data) {
  if (data.pointerId > 0 || state != STATE::CHECK_GESTURE) return;
  isTouchDown = true;
  lastPosition = data.worldPosition;
}

void Game::OnPointerUpOrExit(engine::PointerEventData& data) {
  if (data.pointerId > 0 || state != STATE::CHECK_GESTURE) return;
  isTouchDown = false;
}

void Game::OnPointerDrag(engine::PointerEventData& data) {
  if (data.pointerId > 0 || state != STATE::CHECK_GESTURE || !isTouchDown) return;
  const Vector3 p = data.worldPosition;
  // Measured from the press, not from the previous event, so a slow drag adds up until it reaches
  // 0.5 units.
  if (Vector3::Distance(p, lastPosition) < MAX_GESTURE_DISTANCE) return;
  const Vector3 d = p - lastPosition;
  GESTURE g;
  // The larger component decides: (0.6, -0.3) is RIGHT. A tie counts as vertical, so (0.4, -0.4)
  // is DOWN.
  if (std::fabs(d.x) > std::fabs(d.y))
    g = d.x > 0 ? GESTURE::RIGHT : GESTURE::LEFT;
  else
    g = d.y > 0 ? GESTURE::UP : GESTURE::DOWN;
  UpdateGesture(g);
}

// Steps cell by cell until the next one is outside the grid, missing or not walkable. With Height
// 4, Width 4 and every cell open, a slide from 5 to the RIGHT passes 9 and ends at 13, since 17 is
// outside; UP ends at 7, because 8 belongs to the next column.
int Game::SlideEnd(int from, GESTURE gesture) const {
  const int count = CellCount();
  const int h = Height > 0 ? Height : 1;
  if (from < 0 || from >= count) return from;
  int p = from;
  auto open = [this](int i) {
    WallItem* c = Cell(i);
    return c && c->IsWalkable();
  };
  while (true) {
    int next = p;
    switch (gesture) {
      case GESTURE::LEFT: next = p - h; break;
      case GESTURE::RIGHT: next = p + h; break;
      case GESTURE::UP: next = (p + 1) / h == p / h ? p + 1 : -1; break;
      case GESTURE::DOWN: next = p % h != 0 ? p - 1 : -1; break;
    }
    if (next < 0 || next >= count || next >= Width * h || !open(next)) return p;
    p = next;
  }
}

void Game::UpdateGesture(GESTURE gesture) {
  if (CharacterItem* c = character.Get()) {
    // Stops the previous turn so two rotations don't compete. The car turns with the swipe even
    // when the way is blocked.
    engine::Tweens::Kill(c->transform);
    float roll = 0;
    switch (gesture) {
      case GESTURE::LEFT: roll = 90; break;
      case GESTURE::RIGHT: roll = -90; break;
      case GESTURE::UP: roll = 0; break;
      case GESTURE::DOWN: roll = 180; break;
    }
    Vector3 e = c->transform->localEulerAngles();
    engine::Tweens::LocalRotate(c->transform, Vector3(e.x, e.y, roll), 0.1f);
  }
  const int p = SlideEnd(characterPostionIndex, gesture);
  if (p == characterPostionIndex) return;
  // Both indices and the direction must be set before SetState, which sends the car to
  // characterPostionIndex; OnActiveTiles counts from lastCharacterIndex.
  lastCharacterIndex = characterPostionIndex;
  characterPostionIndex = p;
  currentMovement = gesture;
  SetState(STATE::RUNNING);
}

// The k-th report stands for the k-th cell from the start, which holds only while neighbouring
// cells lie one unit apart. From 5 to the RIGHT with Height 4, the second report paints 13.
void Game::OnActiveTiles() {
  const int k = ++overItemCount;
  const int h = Height > 0 ? Height : 1;
  int cell = -1;
  switch (currentMovement) {
    case GESTURE::LEFT: cell = lastCharacterIndex - k * h; break;
    case GESTURE::RIGHT: cell = lastCharacterIndex + k * h; break;
    case GESTURE::UP: cell = lastCharacterIndex + k; if (cell / h != lastCharacterIndex / h) cell = -1; break;
    // The sign test is needed because integer division truncates: -1 / 4 is 0 and would pass as
    // column 0.
    case GESTURE::DOWN: cell = lastCharacterIndex - k; if (cell < 0 || cell / h != lastCharacterIndex / h) cell = -1; break;
  }
  WallItem* w = Cell(cell);
  if (w && w->IsWalkable()) PaintCell(w);
}

void Game::OnShake() {
  Brivolt::CameraShake* shake = _cameraShake.Get();
  if (!shake) return;
  shake->Shake(0.3f);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::Success);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
}

}  // namespace ToiletCarGame
