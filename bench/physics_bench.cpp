// Physics speed: ray casts against a 10,000-triangle mesh, one step of 500 dynamic bodies, one
// crowd step of 100 navigation agents. Targets: >= 200,000 rays/s, <= 2 ms, <= 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavigationSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

// Deterministic numbers in [0, 1).
struct Lcg {
  std::uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) * (1.0f / 16777216.0f);
  }
};

// A bumpy 100 x 50 grid of quads: exactly 10,000 triangles with texture coordinates.
std::shared_ptr<Mesh> Terrain() {
  const int nx = 100, nz = 50;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> t;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) {
      v.emplace_back(float(x) * 0.2f, 0.3f * std::sin(x * 0.4f) * std::cos(z * 0.3f), float(z) * 0.4f);
      uv.emplace_back(float(x) / nx, float(z) / nz);
    }
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      std::uint32_t a = z * (nx + 1) + x, b = a + nx + 1;
      t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  auto m = std::make_shared<Mesh>();
  m->SetVertices(std::move(v));
  m->SetTriangles(std::move(t));
  m->SetUVs(std::move(uv));
  return m;
}

void BM_RaycastMesh10k(benchmark::State& state) {
  TestWorld tw;
  GameObject* ground = tw.world().CreateGameObject("Terrain");
  ground->AddComponent<MeshCollider>()->SetSharedMesh(Terrain());
  Lcg rng;
  std::vector<Ray> rays;
  for (int i = 0; i < 4096; ++i) {
    Vector3 from(rng.Next() * 20.0f, 10.0f, rng.Next() * 20.0f);
    Vector3 dir(rng.Next() - 0.5f, -2.0f, rng.Next() - 0.5f);
    rays.emplace_back(from, dir);
  }
  RaycastHit hit;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += Physics::Raycast(rays[i++ & 4095], hit, 50.0f) ? 1 : 0;
    benchmark::DoNotOptimize(hit.textureCoord);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastMesh10k);

// 500 boxes and balls dropped in a heap onto a floor; each iteration is one 0.02 s step of the
// first second after the drop, while everything is awake and colliding.
void BM_Step500Bodies(benchmark::State& state) {
  auto tw = std::make_unique<TestWorld>();
  PhysicsSystem* sys = nullptr;
  int stepInScene = 50;
  Lcg rng;
  auto reset = [&] {
    tw = std::make_unique<TestWorld>();
    World& w = tw->world();
    GameObject* floor = w.CreateGameObject("Floor");
    floor->transform->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 500; ++i) {
      GameObject* o = w.CreateGameObject("Body");
      o->transform->SetPosition(
          {(rng.Next() - 0.5f) * 12.0f, 0.6f + (i / 50) * 1.1f + rng.Next() * 0.2f, (rng.Next() - 0.5f) * 12.0f});
      if (i % 2)
        o->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
      else
        o->AddComponent<SphereCollider>()->SetRadius(0.4f);
      o->AddComponent<Rigidbody>();
    }
    sys = PhysicsSystem::Of(&w);
    sys->autoSimulation = false;
    sys->Flush();
    stepInScene = 0;
  };
  for (auto _ : state) {
    if (stepInScene >= 50) {
      state.PauseTiming();
      reset();
      state.ResumeTiming();
    }
    sys->Simulate(0.02f);
    ++stepInScene;
  }
}
BENCHMARK(BM_Step500Bodies)->Unit(benchmark::kMillisecond);

// 100 agents crossing a 40 x 40 room with pillars, each sent to a new goal when it arrives.
// The argument is the avoidance quality (4: high, the agents' default; 2: medium).
void BM_Crowd100Agents(benchmark::State& state) {
  auto quality = static_cast<ObstacleAvoidanceType>(state.range(0));
  TestWorld tw;
  World& w = tw.world();
  NavMeshGeometry g;
  g.AddBox({0, -0.5f, 0}, {40, 1, 40}, false);
  for (int x = -1; x <= 1; ++x)
    for (int z = -1; z <= 1; ++z) g.AddBox({x * 10.0f, 1, z * 10.0f}, {3, 2, 3}, true);
  NavigationSystem* nav = NavigationSystem::Of(&w);
  if (!nav->Bake(g)) {
    state.SkipWithError("bake failed");
    return;
  }
  Lcg rng;
  auto goal = [&] { return Vector3((rng.Next() - 0.5f) * 36.0f, 0, (rng.Next() - 0.5f) * 36.0f); };
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    GameObject* o = w.CreateGameObject("Agent");
    Vector3 p = goal();
    if (std::abs(std::fmod(std::abs(p.x) + 5.0f, 10.0f) - 5.0f) < 2.5f) p.x += 3.0f;  // not inside a pillar
    o->transform->SetPosition(p);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->obstacleAvoidanceType = quality;
    a->ApplySettings();
    a->SetDestination(goal());
    agents.push_back(a);
  }
  for (int i = 0; i < 30; ++i) nav->Tick(1.0f / 60.0f);  // paths found, crowd under way
  int tick = 0;
  for (auto _ : state) {
    nav->Tick(1.0f / 60.0f);
    if (++tick % 30 == 0) {
      state.PauseTiming();
      for (NavMeshAgent* a : agents)
        if (a->reachedDestination() || !a->hasPath()) a->SetDestination(goal());
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Crowd100Agents)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
