/*
 * Rubs dirt, scores finished surfaces and decides the win, in that order in each update. BeginGame
 * gathers stencils and spawners into one list for the scoring, while IsOver asks the manager and
 * the spawners directly.
 */
#include "games/CrumbPickGame/Game.h"

#include "framework/game/HapticFeedback.h"
#include "games/CrumbPickGame/MousePainter.h"
#include "games/CrumbPickGame/Spawner.h"
#include "games/CrumbPickGame/StencilBehaviour.h"
#include "games/CrumbPickGame/StencilManager.h"
#include "games/common/LevelShapes.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/text/Emoji.h"
#include "presentation/sound/SoundSystem.h"

namespace CrumbPickGame {

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  // The sequence's requests go to this level's manager, not to one of a level loaded earlier.
  if (stencilManager) StencilManager::instance = stencilManager;
  surfaces.clear();
  if (StencilManager* m = stencilManager.Get())
    for (const StencilData& entry : m->data)
      if (entry.Stencil)
        if (auto* s = entry.Stencil->GetComponent<StencilBehaviour>()) surfaces.push_back(s);
  for (const auto& s : spawners)
    if (s) surfaces.push_back(s.Get());
  // Hidden surfaces' painters are not found among the live items: they join here.
  for (const auto& s : surfaces)
    if (auto* painter = s->gameObject->GetComponent<MousePainter>()) AddObject(painter);
  // Rebuilt together with surfaces, because ScoreCleanSurfaces uses one index for both.
  scored.assign(surfaces.size(), false);
}

bool Game::IsOver() const {
  // With neither a manager nor spawners there is nothing to finish; without this test the checks
  // below would all pass and the level would be won at once.
  if (!stencilManager && spawners.empty()) return false;
  if (stencilManager && !stencilManager->isWin) return false;
  for (const auto& s : spawners)
    if (s && !s->isDone) return false;
  return true;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  RubUnderPointer();
  ScoreCleanSurfaces();
  // Comes after the scoring, so a surface finished in this frame still gets its point before the
  // win.
  if (IsOver()) SetWin();
}

void Game::RubUnderPointer() {
  if (!engine::Input::GetMouseButton(0) || !_mainCamera) return;
  engine::Vector3 m = engine::Input::mousePosition();
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(_mainCamera->ScreenPointToRay(engine::Vector2(m.x, m.y)))) {
    engine::GameObject* go = hit.gameObject();
    auto* painter = go ? go->GetComponent<MousePainter>() : nullptr;
    // Hits without a usable painter are passed over, so a crumb lying on the surface does not stop
    // the rubbing. The first painter that belongs to this game takes the paint and ends the loop.
    if (!painter || !painter->enabled() || painter->GetGame() != this) continue;
    painter->Process(hit);
    IsWillHaptic = true;
    return;
  }
}

void Game::ScoreCleanSurfaces() {
  for (size_t i = 0; i < surfaces.size(); ++i) {
    CrumbSurface* s = surfaces[i].Get();
    // canDrag starts out true, so false is read as the sign of a finished surface. scored[i] keeps
    // it from counting again in later frames, and a surface that is not active is passed over.
    if (scored[i] || !s || !s->gameObject->activeInHierarchy() || s->canDrag) continue;
    scored[i] = true;
    _score += 1;
    if (ScoreEvent) ScoreEvent->Raise(1);
    ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactMedium);
    if (SoundSystem* sound = SoundSystem::Instance())
      sound->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
    LooGames::Shapes::EmojiObject("Sparkle", "\xE2\x9C\xA8", 1.2f, {0, 0, -0.6f}, s->transform);
  }
}

}  // namespace CrumbPickGame
