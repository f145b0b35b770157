// The crumb-picking controller: the level's surfaces are covered in crumbs that the player taps
// or holds the pointer over; the held pointer also rubs the dirt off the surface under it. Each
// surface made clean scores one point. The crumb behaviours never end the level: this
// controller wins it when the stencil manager's sequence is over (the last stencil clean), or,
// in a level of single surfaces, when every spawner is done.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/CrumbPickGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Camera;
}

namespace CrumbPickGame {

class CrumbSurface;
class Spawner;
class StencilManager;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  // Designer values: a stencil sequence, or single surfaces (spawners), or both.
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<StencilManager> stencilManager;
  std::vector<engine::Ref<Spawner>> spawners;

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  // Every surface of the level, in order (stencils first).
  const std::vector<engine::Ref<CrumbSurface>>& Surfaces() const { return surfaces; }
  // The last stencil is clean and asked for more, and every spawner is done.
  bool IsOver() const;

 private:
  void RubUnderPointer();
  void ScoreCleanSurfaces();

  std::vector<engine::Ref<CrumbSurface>> surfaces;
  std::vector<bool> scored;
};

}  // namespace CrumbPickGame
