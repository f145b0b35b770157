// The germ finder controller: dragging turns the rig that carries the magnifying glass, within
// a few degrees each way; a germ that spends its lethal time inside the glass dies and scores,
// and the level is won half a second after the last germ dies.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/FindGermGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Transform;
}

namespace FindGermGame {

class Machine;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  // Designer values.
  engine::Ref<engine::Transform> tfVirusCamera;
  engine::Ref<engine::Transform> tfGerms;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<Machine> _machine;
  float speed = 5.0f;  // degrees of turn per unit of drag
  float maxX = 14.0f;
  float minY = 4.7f;
  float maxY = 6.0f;

  // Run state: zero while no drag is in progress.
  engine::Vector3 lastPosition;

  void BeginGame(bool isRefresh) override;
  void OnDrag(engine::PointerEventData& data);
  void OnTouchUp();
  // A germ died.
  void OnScore();
  // The turn limits applied to angles in their 0-360 form.
  engine::Vector3 ClampAngles(engine::Vector3 euler) const;

 protected:
  void OnCreated() override;

 private:
  engine::Coroutine WinSequence();
};

// The surface under the glass: its drags turn the rig, its release ends the drag.
class PlayArea : public engine::Behaviour, public engine::IDragHandler, public engine::IPointerUpHandler {
 public:
  engine::Ref<Game> game;

  void OnDrag(engine::PointerEventData& d) override {
    if (Game* g = game.Get()) g->OnDrag(d);
  }
  void OnPointerUp(engine::PointerEventData&) override {
    if (Game* g = game.Get()) g->OnTouchUp();
  }
};

}  // namespace FindGermGame
