#pragma once
// The 3D physics of the current world, the engine's way: Physics::Raycast(ray, hit, 50, mask).
// Every call reads World::Current(); without a current world queries find nothing.
#include <cstdint>
#include <vector>

#include "platform/engine/math/Geometry.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction : std::uint8_t { USE_GLOBAL, IGNORE, COLLIDE };

namespace Physics {

inline constexpr std::uint32_t IGNORE_RAYCAST_LAYER = 1u << 2;
inline constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~IGNORE_RAYCAST_LAYER;
inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
inline constexpr float INFINITE_DISTANCE = 1e30f;

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
             std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
             std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
bool Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE, std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
// Every collider on the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                   std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
// The nearest hits into `results` (its size is the capacity); returns how many were written.
int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = INFINITE_DISTANCE,
                    std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

Vector3 gravity();
void SetGravity(Vector3 g);
// How many times SetGravity has been called in this process: lets a caller tell whether some
// code it ran set the gravity, even to the value it already had.
std::uint64_t gravitySetCount();
bool autoSimulation();
void SetAutoSimulation(bool on);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);
// One step by hand (automatic simulation off).
void Simulate(float step);
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);

}  // namespace Physics

}  // namespace engine
