// The jumping toilet paper: a roll rolls forward by itself, shrinking as it unrolls its paper
// trail; the first press starts it, every later press hops it over the obstacles in its way.
// Touching an obstacle knocks it away and loses; reaching the goal wins after a one-second roll on.
// The level's gravity is set at creation and given back when the level ends and before a win.
#pragma once

#include "framework/game/Game.h"
#include "games/TPJumpGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class FollowObject;
}

namespace TPJumpGame {

class ToiletPaperItem;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr float HOP_HEIGHT = 8.0f;
  static constexpr float HOP_ANGLE = -30.0f;
  static constexpr float LAND_SECONDS = 0.5f;
  static constexpr float LANDED_AFTER = 0.4f;  // the hop ends before the landing tween does
  static constexpr float WIN_WAIT = 1.0f;
  static constexpr float MIN_SCALE = 0.2f;

  engine::Ref<Brivolt::FollowObject> objFollow;  // the camera rig
  engine::Ref<engine::Transform> tfToiletPaper;  // the roll
  engine::Ref<engine::Transform> tfScaleTP;      // its visual, shrunk over time
  engine::Ref<engine::GameObject> objTutorial;
  engine::Ref<ToiletPaperItem> rollItem;  // the roll's contact logic
  bool isCurve = false;
  float speed = 1.0f;
  engine::Vector3 oldGravity;
  engine::Vector3 newGravity{0, -10, 0};
  float scaleSpeed = 0.05f;
  float timeJump = 0.5f;

  bool HasStart() const { return hasStart; }
  bool IsJump() const { return isJump; }
  bool WillWin() const { return willWin; }
  bool WillShowWin() const { return willShowWin; }

  void BeginGame(bool isRefresh) override;
  void EndGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  // A press anywhere (the press surface passes only the primary pointer).
  void OnJump();
  void OnCancelJump();
  virtual void OnLose();
  void OnWin();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void RestoreGravity();
  void StopFollowing();
  engine::Coroutine Hop();

  bool hasStart = false;
  bool willWin = false;
  bool willShowWin = false;
  bool isJump = false;
  engine::SequenceHandle hopSequence;

 private:
  engine::Coroutine ShowWin();
  bool gravitySaved = false;
};

}  // namespace TPJumpGame
