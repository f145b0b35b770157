// A guard: walks its route back and forth on the navigation mesh, chases the character once it
// is in the view cone, searches the last place seen, then returns to the nearest route point.
// The guard never ends the level itself: its catch is the dead-zone trigger the level gives it.
#pragma once

#include <random>

#include "games/BathroomRunGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace BathroomRunGame {

class FieldOfViewComponent;
class Path;
class Player;

class Enemy : public GameItem {
 public:
  static constexpr float NEAR_DISTANCE = 0.1f;
  static constexpr float MIN_SPEED = 0.1f;
  static constexpr float EPSILON = 1e-5f;

  enum class State { PATROL = 0, CHASE = 1, TARGET = 2 };

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<FieldOfViewComponent> fov;
  engine::Ref<engine::Animator> animator;
  float viewAngle = 70.0f;
  float viewRange = 6.0f;
  engine::Ref<Player> player;
  engine::Ref<Path> patrolPath;
  int numPatrolPoints = 0;
  engine::Vector3 patrolPoint;
  int patrolTargetId = 0;
  int patrolDirection = 1;
  engine::Vector3 chaseTarget;
  bool isRunning = false;
  State state = State::PATROL;

  void BeginGame() override;
  void UpdateGame(float dt) override;

  engine::Vector3 GetPosition() const;
  bool IsPlayerInSight() const;
  // A point counts as reached within this plan distance: the agent stops short of its goal by
  // its stopping distance, and the guard's height never matches a floor point.
  float ReachDistance() const;
  bool Reached(engine::Vector3 point) const;
  void SetState(State next);

 private:
  void ChooseNearestPoint();
  void UpdateDestination();
  void NextPoint();
  void SendAgentTo(engine::Vector3& target);

  std::minstd_rand directions;
};

}  // namespace BathroomRunGame
