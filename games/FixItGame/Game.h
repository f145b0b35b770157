// The shared frame of the seven repair levels: something is broken, a row of buttons each stands
// for an item, and one tap decides. The chosen item flies in; a correct choice plays the level's
// scripted repair and wins, a wrong one its scripted mishap and loses. Each level is a subclass
// that replaces OnWillWin/OnWillLose with its own sequence and calls the shared step from it.
#pragma once

#include <vector>

#include "framework/game/Game.h"
#include "games/FixItGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class CameraShake;
}

namespace FixItGame {

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  engine::Ref<Brivolt::CameraShake> cameraShake;  // optional
  std::vector<engine::Ref<engine::GameObject>> objsWinShow, objsWinHide, objsLoseShow, objsLoseHide;
  engine::Ref<engine::Transform> tffFixedItems;     // optional
  engine::Ref<engine::Animator> _animController;    // optional: "win", "lose"
  engine::Ref<engine::GameObject> objChooseItem;
  bool isClick = false;
  engine::Ref<engine::GameObject> objButtons;       // optional

  bool GetisClicked() const { return isClick; }
  bool IsComplete() const { return isComplete; }

  void OnClickButton(bool isCorrect = false);
  // The shared winning and losing steps (each runs once); the levels' versions start a sequence.
  virtual void OnWillWin();
  virtual void OnWillLose();
  void OnMovingCorrectItem(float time = 0.5f);
  void OnShake();

 protected:
  bool isComplete = false;

  // "shake": the camera shake for 0.5 s, only when there is one.
  void ShakeHalfSecond();
  // The chosen item, or null.
  engine::Transform* Item() const;
  // Tweens the item to a world position, scale and angles over 0.5 s, ease-out.
  static void FlyTo(engine::Transform* t, engine::Vector3 world, float scale, engine::Vector3 euler);
  static void FlyTo(engine::Transform* t, engine::Vector3 world, float scale);
  static void Hide(engine::GameObject* go);
  static void Hide(engine::Transform* t);

 private:
  engine::Coroutine RiseSequence();
};

}  // namespace FixItGame
