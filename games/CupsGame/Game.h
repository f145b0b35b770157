// The cup tilting: sideways drags tilt every cup together; the poop slides from cup to cup under
// strong gravity into the toilet's target (a win) or onto the floor (a loss). The first outcome
// stands. The world gravity is saved at begin and given back at the win, the end and the destruction.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/CupsGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace CupsGame {

class RotateItems;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  engine::Ref<engine::Transform> tfLevels;
  std::vector<engine::Ref<RotateItems>> listRotate;
  bool isReady = false;
  engine::Vector3 oldGravity;
  engine::Vector3 newGravity{0, -100, 0};
  bool willWin = false;
  float lasX = 0;
  float dragX = 0;
  float rotateZ = 0;
  float maxRotate = 10;
  float movingSpeed = 120;

  static constexpr float WIN_DELAY_SECONDS = 0.2f;

  bool HasReady() const { return isReady; }
  void BeginGame(bool isRefresh) override;
  void EndGame(bool isRefresh) override;
  // x is the world x of the point under the pointer.
  void OnDrag(float x);
  void OnTouchUp() { lasX = 0; }
  // The poop reached the target.
  void OnWillWin();
  // The poop hit the floor: a loss, unless a win came first.
  void OnFloor();
  bool GravitySaved() const { return gravitySaved; }

 protected:
  void Start() override;
  void OnDestroyed() override;

 private:
  void RestoreGravity();
  bool gravitySaved = false;  // only a saved gravity is ever given back
  bool lost = false;
};

}  // namespace CupsGame
