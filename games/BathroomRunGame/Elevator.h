// An elevator: the entry one rises from below with the character inside, opens, lets it walk
// out and closes; the exit one opens on request, takes the character in, closes and wins.
#pragma once

#include "games/BathroomRunGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace BathroomRunGame {

class Player;

class Elevator : public GameItem {
 public:
  static constexpr float Y_LOW = -7.5f;
  static constexpr float MOVE_SPEED = 10.0f;
  static constexpr float GO_OUT_SPEED = 3.0f;
  static constexpr float EPSILON = 1e-5f;

  enum class State {
    ILDE = -1,
    IN_MOVE_UP = 0,
    IN_OPEN = 1,
    IN_GO_OUT = 2,
    IN_CLOSE = 3,
    OUT_OPEN = 4,
    OUT_GO_IN = 5,
    OUT_CLOSE = 6,
  };

  engine::Vector3 startPosition;
  engine::Vector3 playerPosition;
  engine::Vector3 playerTargetPosition;
  engine::Ref<Player> player;
  engine::Ref<engine::Transform> standPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Animator> animator;

  void OnCreated() override;
  void UpdateGame(float dt) override;

  void Open();
  void Close();
  engine::Vector3 GetStandPoint() const;
  engine::Vector3 GetOutPoint() const;
  engine::Vector3 GetForward() const;
  void MoveIn();
  // Opens for the character waiting outside; ignored unless idle.
  void MoveOut();
  State GetState() const { return state; }

 private:
  void SetState(State next);
  bool AnimatorIn(const char* stateName) const;

  State state = State::ILDE;
};

}  // namespace BathroomRunGame
