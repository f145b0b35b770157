// What the stretchy pipe levels are drawn with: pipe runs with collars at their mouths, the toilet
// the water must reach, the water spray of an opening, and the bathroom behind.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace StretchyPipeGame::Art {

inline constexpr float PIPE_RADIUS = 0.16f;
inline constexpr float TOILET_HEIGHT = 2.5f;

// A run of straight pipe through the points (an elbow at each bend), under `parent`.
void PipeRun(const std::vector<engine::Vector3>& points, engine::Color colour, engine::Transform* parent);
// The wider collar at a mouth, under an opening whose up axis points into its pipe.
void Collar(engine::Transform* opening, engine::Color colour);
// The spray out of an opening (its up axis into the pipe: the water leaves along its down).
engine::ParticleSystem* WaterSpray(engine::Transform* opening, float speed);
// A toilet seen three-quarters from the front, its base at `base`; returns the root.
engine::GameObject* Toilet(engine::Vector3 base);
// The tiled wall behind and the floor at height `floorY`.
void Bathroom(engine::Color tile, float floorY);

}  // namespace StretchyPipeGame::Art
