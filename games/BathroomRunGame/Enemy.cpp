/*
 * Drives a guard through patrol, chase and search. BeginGame must run first: it fetches the
 * character, sets up the view cone and picks the first route point. UpdateGame then checks arrival
 * and sight each frame, SetState gives the orders that belong to a change, and SendAgentTo passes
 * them to the navigation agent. Arrival is measured against patrolPoint or chaseTarget, which hold
 * the place the agent was last sent to.
 */
#include "games/BathroomRunGame/Enemy.h"

#include <algorithm>
#include <cmath>

#include "framework/math/MathUtils.h"
#include "games/BathroomRunGame/FieldOfViewComponent.h"
#include "games/BathroomRunGame/Game.h"
#include "games/BathroomRunGame/Path.h"
#include "games/BathroomRunGame/Player.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavigationSystem.h"
#include "presentation/sound/SoundSystem.h"

namespace BathroomRunGame {

using engine::Vector3;

void Enemy::BeginGame() {
  GameItem::BeginGame();
  Game* g = GetGame();
  player = g ? g->player.Get() : nullptr;
  numPatrolPoints = patrolPath ? patrolPath->GetNumPoints() : 0;
  if (FieldOfViewComponent* f = fov.Get()) f->Init(g ? g->GetVisibilityChecker() : nullptr, viewAngle, viewRange);
  isRunning = false;
  // Each guard draws its directions from its own stream, seeded by where it starts: the shared
  // random source stays as the other levels of a run expect it.
  const Vector3 at = GetPosition();
  // Taken to thousandths of a unit, so a guard starting at the same place draws the same
  // directions on every run.
  directions.seed(static_cast<uint32_t>(std::lround(at.x * 1000.0f)) * 73856093u ^
                  static_cast<uint32_t>(std::lround(at.z * 1000.0f)) * 19349663u);
  // Set directly, because SetState would return early when the state is PATROL already; the route
  // point is therefore chosen by hand below.
  state = State::PATROL;
  ChooseNearestPoint();
}

Vector3 Enemy::GetPosition() const { return transform->position(); }

float Enemy::ReachDistance() const {
  const engine::NavMeshAgent* a = agent.Get();
  return std::max(NEAR_DISTANCE, a ? a->stoppingDistance : 0.0f);
}

bool Enemy::Reached(Vector3 point) const {
  const Vector3 p = GetPosition();
  // Plan distance only; height is ignored.
  return std::hypot(point.x - p.x, point.z - p.z) <= ReachDistance();
}

void Enemy::ChooseNearestPoint() {
  // A guard without a route stands where it is.
  if (numPatrolPoints <= 0) return;
  patrolTargetId = patrolPath->GetNearestPointId(GetPosition());
  patrolDirection = std::uniform_int_distribution<int>(0, 1)(directions) == 0 ? 1 : -1;
  UpdateDestination();
}

void Enemy::UpdateDestination() {
  if (numPatrolPoints <= 0) return;
  patrolPoint = patrolPath->GetPoint(patrolTargetId);
  SendAgentTo(patrolPoint);
}

void Enemy::NextPoint() {
  // A one-point route has nowhere else to go: the guard keeps its post.
  if (numPatrolPoints <= 1) return;
  // Turning before the step keeps the index inside the route: four points are walked 0, 1, 2, 3,
  // 2, 1, 0.
  if ((patrolDirection > 0 && patrolTargetId >= numPatrolPoints - 1) || (patrolDirection < 0 && patrolTargetId <= 0))
    patrolDirection = -patrolDirection;
  patrolTargetId += patrolDirection;
  UpdateDestination();
}

// The target is changed in place when the agent needs a substitute point, so Reached later tests
// the spot it can get to. With no walkable point within 2 units the target stays as it was.
void Enemy::SendAgentTo(Vector3& target) {
  engine::NavMeshAgent* a = agent.Get();
  if (!a || a->SetDestination(target)) return;
  // The character can stand closer to a wall than a guard can walk: aim at the nearest walkable
  // point instead, so the guard arrives where it was sent.
  Vector3 onMesh;
  engine::NavigationSystem* nav = engine::NavigationSystem::Of(engine::World::Current());
  if (nav && nav->navMesh().SamplePosition(target, 2.0f, onMesh) && a->SetDestination(onMesh)) target = onMesh;
}

void Enemy::SetState(State next) {
  if (next == state) return;
  state = next;
  switch (state) {
    case State::CHASE:
      if (Player* p = player.Get()) chaseTarget = p->GetPosition();
      SendAgentTo(chaseTarget);
      if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_SPRING_BOUNCE);  // "hey!"
      break;
    case State::PATROL:
      ChooseNearestPoint();
      break;
    // No new order: the agent keeps walking to chaseTarget, the last place the character was seen.
    case State::TARGET:
      break;
  }
}

bool Enemy::IsPlayerInSight() const {
  const Player* p = player.Get();
  const FieldOfViewComponent* f = fov.Get();
  if (!p || !f) return false;
  const Vector3 d = p->GetPosition() - GetPosition();
  // Standing on the same spot gives no direction to measure, so the guard's own forward axis is
  // tested at distance zero.
  if (std::fabs(d.x) <= EPSILON && std::fabs(d.z) <= EPSILON) {
    const Vector3 forward = transform->forward();
    return f->IsInView(MathUtils::GetNormalizeAngle(forward.x, forward.z), 0.0f);
  }
  return f->IsInView(MathUtils::GetNormalizeAngle(d.x, d.z), d.magnitude());
}

void Enemy::UpdateGame(float) {
  switch (state) {
    case State::PATROL:
      if (numPatrolPoints > 0 && Reached(patrolPoint)) NextPoint();
      if (IsPlayerInSight()) SetState(State::CHASE);
      break;
    case State::CHASE:
      if (IsPlayerInSight()) {
        if (Player* p = player.Get()) chaseTarget = p->GetPosition();
        SendAgentTo(chaseTarget);
      } else {
        SetState(State::TARGET);
      }
      break;
    case State::TARGET:
      if (IsPlayerInSight()) {
        SetState(State::CHASE);
      } else if (Reached(chaseTarget)) {
        // Patrol resumes at the route point nearest to here, with a newly drawn direction, not at
        // the point that was left.
        SetState(State::PATROL);
      }
      break;
  }
  const engine::NavMeshAgent* a = agent.Get();
  // Taken from the agent's real speed and not from the state, so a guard that stands still on its
  // post looks idle.
  const bool running = a && a->velocity().magnitude() >= MIN_SPEED;
  if (running != isRunning) {
    isRunning = running;
    if (engine::Animator* anim = animator.Get()) anim->SetBool("IsRunning", running);
  }
  if (FieldOfViewComponent* f = fov.Get()) f->UpdateVisibility();
}

}  // namespace BathroomRunGame
