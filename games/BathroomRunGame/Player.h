// The character: rides in, is steered by the drag velocity while running, walks to its out point
// after the end zone and rides out. Touching a dead zone or bumping into an obstacle while
// running loses the level.
#pragma once

#include "games/BathroomRunGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace BathroomRunGame {

class Player : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float MIN_SPEED = 0.1f;
  static constexpr float EPSILON = 1e-5f;

  enum class State { ELEVATOR_IN = 0, RUN = 1, OUT = 2, ELEVATOR_OUT = 3 };

  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> outPoint;
  engine::Vector3 outPosition;
  float speed = 4.0f;
  float moveScale = 2.0f;
  float rotateSpeed = 720.0f;
  float direction = 0.0f;
  float targetDirection = 0.0f;
  bool isRunning = false;
  engine::Vector3 dragVelocity;
  State state = State::ELEVATOR_IN;

  void OnCreated() override;
  void BeginGame() override;
  void UpdateGame(float dt) override;

  void Stop() { dragVelocity = engine::Vector3::zero(); }
  void Move(engine::Vector3 step);
  engine::Vector3 GetPosition() const;
  void SetPosition(engine::Vector3 position);
  void SetTargetDirection(engine::Vector3 dir);
  void SetRunning(bool running);
  void Run();
  bool IsActive() const { return state == State::RUN || state == State::OUT; }
  void SetState(State next);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace BathroomRunGame
