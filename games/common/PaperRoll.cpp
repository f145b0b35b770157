/*
 * Builds the roll from simple meshes under one turning object and rotates an object by the ground
 * it covers. RollSpin keeps the last position and the angle between frames.
 */
#include "games/common/PaperRoll.h"

#include <cmath>

#include "games/common/LevelShapes.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ui/UiBuilder.h"

namespace LooGames {

using engine::Color;
using engine::Vector3;

engine::GameObject* PaperRollDisplay(engine::Transform* parent, float radius, float length) {
  engine::GameObject* spin = engine::GameObject::Create("Spin", parent);
  spin->transform->SetLocalPosition({0, radius, 0});
  auto paper = engine::Material::Create(Color(0.99f, 0.99f, 1.0f));
  auto edge = engine::Material::Create(engine::Palette::COOL_GREY);
  auto core = engine::Material::Create(Color(0.78f, 0.6f, 0.4f));
  auto hole = engine::Material::Create(Color(0.22f, 0.18f, 0.15f));
  const Vector3 side(0, 0, 90);  // the cylinders' y axis laid along x
  Shapes::MeshObject("Paper", engine::MeshFactory::Cylinder(radius, length, 32, -1, true), paper, {}, spin->transform, side);
  // Core and hole are longer than the paper, by 0.015 and 0.03 at each end, so their caps lie in
  // front of one another instead of flickering in one plane.
  Shapes::MeshObject("Core", engine::MeshFactory::Cylinder(radius * 0.42f, length + 0.03f, 20), core, {},
                     spin->transform, side);
  Shapes::MeshObject("Hole", engine::MeshFactory::Cylinder(radius * 0.3f, length + 0.06f, 16), hole, {},
                     spin->transform, side);
  // The loose sheet's edge across the roll, so its turning shows.
  Shapes::MeshObject("SheetEdge", engine::MeshFactory::Box({length * 0.98f, radius * 0.08f, radius * 0.5f}), edge,
                     {0, radius * 0.99f, 0}, spin->transform);
  return spin;
}

engine::MaterialPtr PaperTrailMaterial() {
  auto m = engine::Material::Create(Color::white(),
                                    Shapes::Tiles(32, 1, Color(0.99f, 0.99f, 1.0f), Color(0.72f, 0.76f, 0.82f)));
  m->SetMainTextureScale({1, 1});
  return m;
}

// Without this the first frame would count the distance from the origin as travel.
void RollSpin::Start() { last = transform->position(); }

void RollSpin::LateUpdate() {
  const Vector3 now = transform->position();
  const float moved = Vector3(now.x - last.x, 0, now.z - last.z).magnitude();
  // Updated before the early return, so travel made while the radius is 0 is not added later.
  last = now;
  if (moved <= 0 || radius <= 0) return;
  // Arc length over radius is the turn in radians: 0.5 units at radius 0.5 is 1 radian, about 57.3
  // degrees. The distance has no sign, so rolling backwards turns the same way. fmod keeps the
  // angle small enough to stay precise.
  angle = std::fmod(angle + moved / radius * 57.29578f, 360.0f);
  transform->SetLocalEulerAngles({angle, 0, 0});
}

}  // namespace LooGames
