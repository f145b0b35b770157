// The intestine choice: several foods, each with a mover on its own path through the gut. The
// first tap picks one; its mover runs to its path's end and sinks, and then the level is won if
// that was the right food and lost otherwise. Later taps only hide the hint.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/IntestineGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace IntestineGame {

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float RESULT_DELAY_SECONDS = 0.5f;

  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  engine::Ref<engine::GameObject> objTutorial;    // the hint, optional
  bool isClick = false;
  bool isMoveDone = false;

  bool GetIsMoveDone() const { return isMoveDone; }
  // Accepts the first choice only: true when this tap is the one that counts.
  bool OnClickMe(bool isCorrect);
  // The chosen mover has sunk.
  void OnDone() { isMoveDone = true; }

 private:
  engine::Coroutine EndSequence(bool isWin);
};

}  // namespace IntestineGame
