// The toilet paper delivery: a line of characters passes a roll along. For each pass the throw
// follows a curved path from the holder to the next character; sideways drags bend the curve
// around obstacles and the release throws. An obstacle, or a throw that ends short of the
// receiver, loses; the last character's catch opens the door for the win.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/TPDeliveryGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class Transform;
namespace paths {
class PathCreator;
class RoadMesh;
}  // namespace paths
}  // namespace engine
namespace Brivolt {
class ObjectFollow;
}

namespace TPDeliveryGame {

class BobItem;
class MovingItem;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float BEND_LIMIT = 3.0f;
  static constexpr float ANIM_SPEED = 1.5f;

  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  float speed = 5;                                // bend per unit of drag
  engine::Ref<engine::Transform> objRotate;
  engine::Ref<MovingItem> movingItem;
  engine::Ref<engine::Animator> _portaAnim;
  engine::Ref<engine::Transform> _objTP;
  engine::Ref<engine::paths::RoadMesh> road;
  std::vector<engine::Ref<engine::Animator>> _listBobs;
  std::vector<engine::Ref<engine::paths::PathCreator>> listPaths;
  engine::Ref<Brivolt::ObjectFollow> objectFollow;
  engine::Ref<engine::Animator> animTutorial;  // optional
  engine::Ref<engine::Transform> tfFoodHoder;
  int currentBob = 0;
  bool isReady = false;
  bool isMoving = false;
  bool isWaitingDelay = false;
  bool willWin = false;
  float lasX = 0;
  float dragX = 0;
  bool isAnimation = true;

  void BeginGame(bool isRefresh) override;
  void OnResetPosition() {
    lasX = 0;
    dragX = 0;
  }
  // x is the world x of the floor point under the pointer.
  void OnDrag(float x);
  void OnRelease();
  void OnScore();
  // The roll hit an obstacle, or stopped at its path's end short of the receiver.
  void OnObstacle();
  void OnMissed();
  BobItem* Bob(int index) const;

 protected:
  void OnCreated() override;

 private:
  void UpdateBobActive();
  void Lose(bool knocked);
  engine::Coroutine StartSequence();
  engine::Coroutine ThrowSequence();
  engine::Coroutine NextPass();
  engine::Coroutine RelayComplete();
};

}  // namespace TPDeliveryGame
