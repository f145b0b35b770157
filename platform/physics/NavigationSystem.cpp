/*
 * Runs a world's agents on a Detour crowd built over its baked mesh. A bake replaces the mesh and
 * then the crowd, and places the registered agents again. Each Tick passes stop and resume
 * requests to the crowd, steps it, then records arrivals and writes transforms. An agent's index
 * is its slot in the current crowd, with -1 for none, and agent calls must check it together with
 * the crowd pointer.
 */
#include "platform/physics/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log/Log.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"

namespace engine {

namespace {

constexpr float ARRIVE_EPSILON = 0.01f;

// Clamps the agent's fields to values the crowd can work with. The filter type stays 0, which is
// the filter ResetCrowd sets up.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.01f);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  // Neighbours and walls within eight radii steer the avoidance: a second's warning at the
  // default speed, and a third cheaper than Detour's customary twelve with a crowd of a hundred.
  p.collisionQueryRange = p.radius * 8.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (a.obstacleAvoidanceType != ObstacleAvoidanceType::NONE) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // NONE has no preset, so the rest shift down by one: LOW_QUALITY (1) uses preset 0 and
    // HIGH_QUALITY (4) preset 3, matching the QUALITY table in ResetCrowd.
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidanceType) - 1);
  }
  p.separationWeight = 2.0f;
  return p;
}

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace

bool NavigationAvailable() { return true; }

NavigationSystem::NavigationSystem() = default;

// The crowd is freed here, before the mesh member it points into is destroyed.
NavigationSystem::~NavigationSystem() {
  for (auto& a : agents)
    if (a) a->agent = -1;
  dtFreeCrowd(crowdPtr);
}

// Creates the system on first use, whereas NavMeshAgent::System only looks it up, so disabling an
// agent does not add one.
NavigationSystem* NavigationSystem::Of(World* world) {
  if (!world) return nullptr;
  if (auto* s = world->GetSystem<NavigationSystem>()) return s;
  return world->AddSystem<NavigationSystem>();
}

bool NavigationSystem::BakeFromWorld(World& world, const NavMeshBuildSettings& settings, uint32_t sceneHandle) {
  NavMeshGeometry g;
  for (GameObject* o : world.objects()) {
    if (!o || o->IsDestroying() || !o->activeInHierarchy()) continue;
    if (sceneHandle != 0 && o->sceneHandle() != sceneHandle) continue;
    bool obstacle = o->GetComponent<NavMeshObstacle>() != nullptr;
    for (Collider* c : o->GetComponents<Collider>()) {
      // Triggers do not block, and colliders attached to a body may move after the bake, so
      // neither belongs in a static mesh.
      if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
      Transform* t = c->transform;
      if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        // A unit box on an object scaled (10, 1, 10) enters as a 10 by 1 by 10 box, turned with
        // the object.
        g.AddBox(t->TransformPoint(box->center()), Vector3::Scale(box->size(), t->lossyScale()), obstacle,
                 t->rotation());
      } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        if (!mc->sharedMesh()) continue;
        std::vector<Vector3> wv;
        wv.reserve(mc->sharedMesh()->vertices().size());
        for (const Vector3& v : mc->sharedMesh()->vertices()) wv.push_back(t->TransformPoint(v));
        g.AddTriangles(wv, mc->sharedMesh()->triangles(), obstacle);
      } else {
        // Other shapes are approximated by their bounding box and always count as obstacles, with
        // or without the marker.
        Bounds b = c->bounds();
        g.AddBox(b.center, b.size(), true);
      }
    }
  }
  return Bake(g, settings);
}

// The crowd is reset even when the bake fails, because Build has already freed the mesh the old
// crowd points to. Agents then have no slot until a later bake succeeds.
bool NavigationSystem::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
  bool ok = mesh.Build(geometry, settings);
  ResetCrowd();
  return ok;
}

void NavigationSystem::ResetCrowd() {
  dtFreeCrowd(crowdPtr);
  crowdPtr = nullptr;
  // Old slot numbers mean nothing in a new crowd. Left in place, they would make PlaceAgent remove
  // someone else's slot.
  for (auto& a : agents)
    if (a) a->agent = -1;
  if (!mesh.IsBuilt()) return;
  crowdPtr = dtAllocCrowd();
  // The crowd needs its largest radius up front. Detour also derives the search box of
  // SetDestination from it: 0.5 gives 1.0 sideways and 0.75 up or down.
  float maxRadius = mesh.settings().agentRadius;
  for (auto& a : agents)
    if (a) maxRadius = std::max(maxRadius, a->radius);
  if (!crowdPtr->init(MAX_AGENTS, maxRadius, mesh.detourMesh())) {
    Log::Error("[NavMesh] the crowd could not start");
    dtFreeCrowd(crowdPtr);
    crowdPtr = nullptr;
    return;
  }
  // Crowd agents must accept the same polygons as the mesh's own queries.
  crowdPtr->getEditableFilter(0)->setIncludeFlags(mesh.filter().getIncludeFlags());
  // Avoidance sampling per quality level: low, medium, good, high (divisions, rings, depth).
  static const unsigned char QUALITY[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 2}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowdPtr->getObstacleAvoidanceParams(i);
    p.adaptiveDivs = QUALITY[i][0];
    p.adaptiveRings = QUALITY[i][1];
    p.adaptiveDepth = QUALITY[i][2];
    crowdPtr->setObstacleAvoidanceParams(i, &p);
  }
  for (auto& a : agents) {
    if (!a) continue;
    // A new crowd knows no targets, so an agent that was under way asks for its goal again, which
    // finds the matching polygon on the new mesh.
    Vector3 goal = a->target;
    bool had = a->moving;
    PlaceAgent(a.Get(), a->transform->position());
    if (had) a->SetDestination(goal);
  }
}

// Gives up the old slot before looking for a new one, so a false result leaves the agent without a
// slot. The transform is not touched; Tick or Warp writes it.
bool NavigationSystem::PlaceAgent(NavMeshAgent* a, Vector3 position) {
  if (a->agent >= 0 && crowdPtr) crowdPtr->removeAgent(a->agent);
  a->agent = -1;
  if (!crowdPtr) return false;
  Vector3 onMesh;
  if (!mesh.SamplePosition(position, std::max(a->height, 2.0f), onMesh)) {
    Log::Warning("[NavMesh] agent \"" + a->gameObject->name + "\" is not near the nav mesh");
    return false;
  }
  dtCrowdAgentParams p = ParamsOf(*a);
  float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  a->agent = crowdPtr->addAgent(pos, &p);
  if (a->agent < 0) Log::Warning("[NavMesh] the crowd is full");
  return a->agent >= 0;
}

// Adding an agent twice has no effect. The fresh slot has no target, so moving starts out false.
void NavigationSystem::Add(NavMeshAgent* a) {
  for (auto& r : agents)
    if (r.Get() == a) return;
  agents.emplace_back(a);
  a->moving = false;
  PlaceAgent(a, a->transform->position());
}

void NavigationSystem::Remove(NavMeshAgent* a) {
  if (a->agent >= 0 && crowdPtr) crowdPtr->removeAgent(a->agent);
  a->agent = -1;
  // Also sweeps out references whose agent no longer exists.
  agents.erase(
      std::remove_if(agents.begin(), agents.end(), [&](const Ref<NavMeshAgent>& r) { return !r || r.Get() == a; }),
      agents.end());
}

void NavigationSystem::OnAfterUpdate(World& world) { Tick(world.time().deltaTime); }

void NavigationSystem::Tick(float dt) {
  if (!crowdPtr) {
    // The flag is not cleared again, so the warning appears once per system.
    if (!agents.empty() && !warnedNoMesh) {
      Log::Warning("[NavMesh] agents wait: the world has no nav mesh");
      warnedNoMesh = true;
    }
    return;
  }
  if (dt <= 0.0f) return;
  for (auto& ref : agents) {
    NavMeshAgent* a = ref.Get();
    if (!a || a->agent < 0) continue;
    // Stopping drops the crowd's target but keeps the goal in target. The paused mark makes the
    // branch below request it again once isStopped is cleared.
    if (a->isStopped && a->moving) {
      crowdPtr->resetMoveTarget(a->agent);
      a->moving = false;
      a->arrived = false;
      a->paused = true;
    } else if (!a->isStopped && a->paused) {
      a->paused = false;
      a->SetDestination(a->target);
    }
  }
  crowdPtr->update(dt, nullptr);
  // Runs after the step, so arrival, position and turning use this frame's result.
  for (auto& ref : agents) {
    NavMeshAgent* a = ref.Get();
    if (!a || a->agent < 0) continue;
    const dtCrowdAgent* ag = crowdPtr->getAgent(a->agent);
    if (!ag || !ag->active) continue;
    // Clearing the crowd target makes the agent brake instead of circling its goal. arrived
    // remembers the success, since moving is now false.
    if (a->moving && a->remainingDistance() <= std::max(a->stoppingDistance, ARRIVE_EPSILON)) {
      crowdPtr->resetMoveTarget(a->agent);
      a->moving = false;
      a->arrived = true;
    }
    Vector3 pos = V(ag->npos);
    if (a->updatePosition) a->transform->SetPosition(pos);
    Vector3 vel = V(ag->vel);
    // Without the vertical part the agent stays upright on ramps. Below 0.1 units per second (0.01
    // squared) it keeps its heading, as the direction would be mostly noise.
    vel.y = 0.0f;
    if (a->updateRotation && vel.sqrMagnitude() > 0.01f) {
      Quaternion want = Quaternion::LookRotation(vel.normalized());
      // At 120 degrees per second and a step of 0.02 s, it turns by at most 2.4 degrees.
      a->transform->SetRotation(Quaternion::RotateTowards(a->transform->rotation(), want, a->angularSpeed * dt));
    }
  }
}

// ---- agent ----

NavigationSystem* NavMeshAgent::System() const {
  World* w = gameObject->world();
  return w ? w->GetSystem<NavigationSystem>() : nullptr;
}

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* s = NavigationSystem::Of(gameObject->world())) s->Add(this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* s = System()) s->Remove(this);
}

bool NavMeshAgent::SetDestination(Vector3 goal) {
  NavigationSystem* s = System();
  // Without a slot the goal is stored but not requested, and the caller gets false.
  if (!s || !s->crowdPtr || agent < 0) {
    target = goal;
    return false;
  }
  const dtNavMeshQuery* q = s->crowdPtr->getNavMeshQuery();
  const float* ext = s->crowdPtr->getQueryHalfExtents();
  float p[3] = {goal.x, goal.y, goal.z}, nearest[3];
  dtPolyRef ref = 0;
  q->findNearestPoly(p, ext, s->crowdPtr->getFilter(0), &ref, nearest);
  if (!ref) return false;
  // The goal is kept as its nearest point on the mesh, so destination() can differ from what the
  // caller passed.
  target = V(nearest);
  // A stopped agent accepts the goal but leaves the request to Tick, which sends it after
  // isStopped is cleared.
  if (isStopped) {
    paused = true;
    return true;
  }
  moving = s->crowdPtr->requestMoveTarget(agent, ref, nearest);
  arrived = false;
  return moving;
}

void NavMeshAgent::ResetPath() {
  NavigationSystem* s = System();
  if (s && s->crowdPtr && agent >= 0) s->crowdPtr->resetMoveTarget(agent);
  moving = false;
  // Otherwise Tick would resume the dropped goal when isStopped is cleared.
  paused = false;
}

Vector3 NavMeshAgent::velocity() const {
  NavigationSystem* s = System();
  if (!s || !s->crowdPtr || agent < 0) return {};
  return V(s->crowdPtr->getAgent(agent)->vel);
}

Vector3 NavMeshAgent::nextPosition() const {
  NavigationSystem* s = System();
  if (!s || !s->crowdPtr || agent < 0) return transform->position();
  return V(s->crowdPtr->getAgent(agent)->npos);
}

// Adds up the legs through the corners the crowd knows, which are only the next few. From (0,0,0)
// via (3,0,0) to (3,0,4) gives 7. If the last corner is not the path's end, the straight line to
// the target is added: a target at (3,0,10) makes it 13. Right after a request there are no
// corners, and the straight line is the whole answer.
float NavMeshAgent::remainingDistance() const {
  NavigationSystem* s = System();
  if (!s || !s->crowdPtr || agent < 0 || !moving) return 0.0f;
  const dtCrowdAgent* ag = s->crowdPtr->getAgent(agent);
  Vector3 at = V(ag->npos);
  float d = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vector3 c = V(&ag->cornerVerts[i * 3]);
    d += Vector3::Distance(at, c);
    at = c;
  }
  bool ends = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!ends) d += Vector3::Distance(at, target);
  return d;
}

bool NavMeshAgent::reachedDestination() const {
  if (arrived) return true;
  // remainingDistance is also 0 without a path, so moving must be tested first.
  return moving && remainingDistance() <= std::max(stoppingDistance, ARRIVE_EPSILON);
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavigationSystem* s = System();
  if (!s) return false;
  bool had = moving;
  bool ok = s->PlaceAgent(this, position);
  // The new slot has no target, so an agent that had a goal requests it again from its new place.
  moving = false;
  if (ok) {
    transform->SetPosition(nextPosition());
    if (had) SetDestination(target);
  }
  return ok;
}

void NavMeshAgent::ApplySettings() {
  NavigationSystem* s = System();
  // Nothing is lost without a slot, because PlaceAgent reads the same fields when it adds the
  // agent.
  if (!s || !s->crowdPtr || agent < 0) return;
  dtCrowdAgentParams p = ParamsOf(*this);
  s->crowdPtr->updateAgentParameters(agent, &p);
}

}  // namespace engine
