// The plunger controller: dragging up pulls the plunger out of the clogged bowl; a release after
// it has been above the threshold lets it snap back, and each completed snap-back is one pump.
// The target number of pumps shoots the plunger out, the clog flies out with a flush and the
// level is won. Only the primary pointer's press, drag and release move it or count.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/TakeItOutGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
namespace Brivolt {
class CameraShake;
class Emoji;
}  // namespace Brivolt

namespace TakeItOutGame {

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  static constexpr float LOWEST = -1.6f;  // the plunger's height never leaves [LOWEST, HIGHEST]
  static constexpr float HIGHEST = 9.0f;
  static constexpr float PULL_GAIN = 2.0f;  // plunger rise per unit of pointer rise
  static constexpr float SNAP_SECONDS = 0.2f;

  // Designer values.
  engine::Ref<engine::Transform> tfPunger;
  engine::Ref<engine::Animator> _waterAnim;
  engine::Ref<Brivolt::CameraShake> _cameraShake;
  engine::Ref<Brivolt::Emoji> _emoji;
  engine::Ref<engine::GameObject> objTut;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  std::vector<engine::Ref<engine::Transform>> _listWater;
  engine::Ref<engine::GameObject> objOut;
  float minHeight = 4.0f;

  // Run state.
  engine::Vector3 startPos, currentPos;
  float startY = LOWEST;
  bool isScore = false;
  bool willWin = false;
  // A press of the primary pointer began the drag in progress (the drag is measured from it).
  bool isPulling = false;

  void BeginGame(bool isRefresh) override;

  void OnPointerDown(engine::PointerEventData& data);
  void OnDrag(engine::PointerEventData& data);
  void OnPointerUp(engine::PointerEventData& data);
  // A completed snap-back.
  void OnPump();
  float PlungerHeight() const;

 private:
  engine::Coroutine WinSequence();
};

// The play area behind the toilet: forwards its pointer events to the game, with the 3D point
// the ray hit.
class PlayArea : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  engine::Ref<Game> game;

  void OnPointerDown(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerDown(d);
  }
  void OnDrag(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnDrag(d);
  }
  void OnPointerUp(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnPointerUp(d);
  }
};

}  // namespace TakeItOutGame
