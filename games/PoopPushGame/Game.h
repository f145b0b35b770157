// The poop snowball: while the screen is held the walker pushes a poop ball forward and it grows;
// a release shoots it once it is big enough. A ball that hits a brick wall blows it apart and
// scores; the walker touching a standing wall loses. Won at CompleteScore walls.
//
// There is always one ball in front of the walker: the shot spawns the next, and a held ball
// destroyed by anything else is replaced in the next update.
#pragma once

#include <memory>
#include <string>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/PoopPushGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Brivolt {
class CameraShake;
}

namespace PoopPushGame {

class ScaleItem;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  engine::Ref<Brivolt::CameraShake> _cameraShake;
  engine::Ref<engine::Animator> _animBob;    // "moving", "idle", "lose"
  engine::Ref<engine::Animator> _animCrack;  // "active"; where a wall's duck lands
  engine::Ref<engine::Transform> tfMoving;
  engine::Ref<engine::Transform> tfScale;
  engine::Ref<engine::GameObject> objTut;  // optional
  std::string ballTemplate;
  engine::Ref<ScaleItem> currentRoll;
  bool isTut = false;
  bool isHold = false;
  bool willWin = false;
  float speed = 1.0f;
  float rollSpeed = 0.5f;
  engine::Vector3 shotForce{0, 0, 200};

  static constexpr float SHOOT_SCALE = 1.5f;  // a ball must be bigger than this to leave
  static constexpr float END_SECONDS = 1.0f;
  static constexpr float SHAKE_SECONDS = 0.5f;

  bool IsWillWin() const { return willWin; }
  void OnTouchDown();
  void OnTouchUp();
  // A wall was blown apart.
  void OnExplode();
  void LoseGame();
  void UpdateGame(float dt) override;
  int BallsSpawned() const { return ballsSpawned; }

 protected:
  void Start() override;

 private:
  void SpawnBall();
  void Shoot();
  int ballsSpawned = 0;
  bool ballMissing = false;
};

}  // namespace PoopPushGame
