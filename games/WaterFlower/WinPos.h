// The goal: a trigger named "WinPos" with the goal character, whose animation has the triggers
// "win" and "lose" and whose face follows the outcome.
#pragma once

#include "games/WaterFlower/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace Brivolt {
class CharacterPrefab;
}

namespace WaterFlower {

class WinPos : public GameItem {
 public:
  engine::Ref<engine::Animator> _bobAnim;
  engine::Ref<engine::GameObject> objWin, objLose;
  engine::Ref<Brivolt::CharacterPrefab> character;  // found beside _bobAnim at begin

  void BeginGame() override;
  void OnWin();
  void OnLose();
};

}  // namespace WaterFlower
