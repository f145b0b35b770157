// The shopping cart run: the cart rolls down an endless aisle; holding the screen swings it left
// into the shelf of toilet-paper rolls, where it grabs every roll it touches (a point each, and a
// little more speed) and every obstacle it meets (minus five, and up to five rolls knocked out of
// the basket). Won as soon as the score exceeds CompleteScore. Rolls, obstacles and the two aisle
// segments are placed again ahead of the cart, so the aisle never ends.
#pragma once

#include <memory>
#include <string>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/ShoppingGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Brivolt {
class CameraShake;
class Emoji;
}  // namespace Brivolt

namespace ShoppingGame {

class Game : public BaseGame::Game<Game, GameItem> {
  using Base = ::BaseGame::Game<Game, GameItem>;

 public:
  static constexpr const char* ROLL_TEMPLATE = "Shopping/Roll";
  static constexpr float SEGMENT_LENGTH = 500.0f;
  static constexpr float SEGMENT_SWAP_AHEAD = 420.0f;
  static constexpr float SWING_SECONDS = 0.05f;
  static constexpr int MISS_POINTS = -5;

  // Level set-up.
  engine::Ref<engine::Transform> objMoving;    // the moving rig (cart and camera)
  engine::Ref<engine::Transform> objShopping;  // the cart, swung left and right
  std::string rollTemplate = ROLL_TEMPLATE;    // copied for the shelves
  engine::Ref<Brivolt::CameraShake> _shake;
  engine::Ref<engine::Transform> tfTP;  // parent of rolls and obstacles on the shelves
  engine::Ref<Brivolt::Emoji> _emoji;
  engine::Ref<engine::GameObject> objTut;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<engine::Transform> objEnv1, objEnv2;

  float speed = 10.0f;
  float maxSpeed = 16.0f;
  float dtalZ = 2.0f;
  float startZ = 5.0f;
  // The run has started (the first press); hides the framework's own flag of the same name on purpose.
  bool isStart = false;
  float total = 0.0f;
  int maxNumber = 100;
  int totalObstacle = 1;
  float dtalZObjstacle = 10.0f;
  float startZObstacle = 26.0f;

  // Makes the shelf rolls: maxNumber copies of the roll template, placed one after another.
  void CreateRolls();

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;

  bool IsHold() const { return _isHold; }
  void SetIsHold(bool hold);
  bool IsHolding() const { return _isHold; }

  void OnTouchDown();
  void OnTouchUp();
  void OnScore(int points);
  void OnShake();
  void AddBackItem(engine::GameObject* roll);
  void AddBackObstacle(engine::GameObject* obstacle);

 private:
  void PlaceRoll(engine::GameObject* roll, float spread);
  bool _isHold = false;
};

}  // namespace ShoppingGame
