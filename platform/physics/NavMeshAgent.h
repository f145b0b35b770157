#pragma once
// A navigation agent on the world's baked nav mesh, moved by Detour's crowd once per frame
// (after the updates); its transform follows the agent's position and turns towards its motion.
// Settings apply at once. Until the world has a nav mesh the agent stands still (logged once).
#include <cstdint>

#include "platform/engine/object/Behaviour.h"

namespace engine {

class NavigationSystem;

// How carefully an agent steers around the others (more samples per step cost more time).
enum class ObstacleAvoidanceType : std::uint8_t { NONE, LOW_QUALITY, MEDIUM_QUALITY, GOOD_QUALITY, HIGH_QUALITY };

class NavMeshAgent final : public Behaviour {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool updatePosition = true;
  bool updateRotation = true;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HIGH_QUALITY;

  // False when the point is off the mesh (the agent keeps its current goal).
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return target; }
  void ResetPath();
  bool hasPath() const { return moving; }
  bool isStopped = false;

  Vector3 velocity() const;
  Vector3 nextPosition() const;
  // Along the current path; 0 without one.
  float remainingDistance() const;
  // Has a goal and stands within the stopping distance of it (or came to rest at its end).
  bool reachedDestination() const;
  // Places the agent on the mesh at once.
  bool Warp(Vector3 position);
  // Re-reads speed, acceleration, radius, height and avoidance.
  void ApplySettings();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* System() const;
  int agent = -1;
  Vector3 target;
  bool moving = false;
  bool arrived = false;
  bool paused = false;  // isStopped holds the goal
};

// Marks a collider's geometry as an obstacle for nav mesh baking (never walkable).
class NavMeshObstacle final : public Component {};

}  // namespace engine
