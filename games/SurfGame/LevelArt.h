// What the surf levels are built from: toilets, walls, the end zone, the course and the rider,
// all from procedural meshes (emoji sprites for the finish flags).
#pragma once

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SurfGame::Art {

inline constexpr float TOILET_WIDTH = 2.0f;
inline constexpr float TOILET_DEPTH = 1.8f;

// A toilet facing the camera, pivot at the bottom centre, with a box collider (a trigger while
// it stands on the course).
engine::GameObject* BuildToilet(const std::string& name, engine::Transform* parent, float height, bool trigger);
// A wall of the given width and height, pivot at the bottom centre, with its trigger and item.
engine::GameObject* BuildWall(const std::string& name, engine::Transform* parent, float width, float height);
// The end zone across the course: a trigger tagged "EndZone", a chequered floor and flags.
engine::GameObject* BuildEndZone(engine::Transform* parent, float width);
// The course floor from 20 units behind the start to `length` ahead, with rails on both sides.
void BuildCourse(engine::Transform* course, float width, float length, engine::Color floor, engine::Color rail);
// The rider standing on the stack, feet at its pivot.
engine::GameObject* BuildRider(engine::Transform* parent, engine::Color shirt);

}  // namespace SurfGame::Art
