// The hand drop: a hand swings over a toilet's flush button; one tap lets it fall under strong
// gravity. The first thing it lands on decides: the button flushes and wins, anything else loses.
// The world gravity is saved at begin and given back at the win, the end and the destruction.
#pragma once

#include <memory>
#include <string>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/WaterHandGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace WaterHandGame {

class HandSwing;
class FlushAnimation;

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;  // the game view listens here
  engine::Ref<engine::GameObject> objHand;
  engine::Ref<HandSwing> _animHand;
  engine::Ref<FlushAnimation> _ainWin;
  engine::Ref<engine::GameObject> objButtton;
  engine::Ref<engine::Transform> tfButton;  // optional new parent of the button at the win
  float speed = 0.5f;
  bool isClick = false;
  engine::Vector3 oldGravity;
  engine::Vector3 newGravity{0, -80, 0};
  bool willWin = false;

  static constexpr float BUTTON_PRESS_DEPTH = -0.5f;
  static constexpr float BUTTON_PRESS_SECONDS = 0.5f;
  static constexpr float HAND_DESTROY_SECONDS = 0.5f;

  void BeginGame(bool isRefresh) override;
  void EndGame(bool isRefresh) override;
  void UpdateGame(float dt) override;
  // The tap: the hand stops swinging and falls. Only the first counts.
  void OnClickMe();
  // Decides the result once.
  void OnWillWin(bool isWin = false);
  bool GravitySaved() const { return gravitySaved; }

 protected:
  void Start() override;
  void OnDestroyed() override;

 private:
  void RestoreGravity();

  bool gravitySaved = false;  // only a saved gravity is ever given back
  float buttonTime = -1;      // the button's press, seconds since it started; < 0 when idle
  float buttonFromY = 0;
};

}  // namespace WaterHandGame
