/*
 * Assembles the scenery from simple meshes and sets up the particles for spouting water. Collars
 * and sprays share one convention: the opening's up axis points into its pipe, so a negative y
 * offset lies outside the mouth. They are children of the opening and take their direction from
 * it, whereas the bathroom stands at fixed coordinates.
 */
#include "games/StretchyPipeGame/LevelArt.h"

#include <cmath>

#include "games/common/LevelShapes.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/ui/UiBuilder.h"

namespace StretchyPipeGame::Art {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace MF = engine::MeshFactory;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

void PipeRun(const std::vector<Vector3>& points, Color colour, engine::Transform* parent) {
  auto material = engine::Material::Create(colour);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 a = points[i], b = points[i + 1];
    const float length = Vector3::Distance(a, b);
    // Repeated points are passed over; a length near zero would spoil the division below.
    if (length < 1e-3f) continue;
    GameObject* go = Shapes::MeshObject("PipeRun", MF::Cylinder(PIPE_RADIUS, length, 18, -1, true), material,
                                        (a + b) * 0.5f, parent);
    go->transform->SetRotation(Quaternion::FromToRotation(Vector3::up(), (b - a) / length));
    // A ball of the pipe's own radius fills the gap where two cylinders meet. Three points give
    // two cylinders and one ball; the ends stay open.
    if (i > 0) Shapes::MeshObject("Elbow", MF::Sphere(PIPE_RADIUS, 16), material, a, parent);
  }
}

void Collar(engine::Transform* opening, Color colour) {
  auto material = engine::Material::Create(Color::Lerp(colour, Palette::INK, 0.25f));
  // The collar spans -0.03 to 0.19 along the up axis, mostly over the pipe; the bore starts where
  // it ends, so the dark disc is not buried inside.
  Shapes::MeshObject("Collar", MF::Cylinder(PIPE_RADIUS * 1.4f, 0.22f, 20, -1, true), material, {0, 0.08f, 0},
                     opening);
  // The dark bore, so an open mouth reads as a hole.
  Shapes::MeshObject("Bore", MF::Cylinder(PIPE_RADIUS * 0.9f, 0.02f, 16), engine::Material::Create(Palette::INK),
                     {0, -0.04f, 0}, opening);
}

engine::ParticleSystem* WaterSpray(engine::Transform* opening, float speed) {
  GameObject* go = GameObject::Create("WaterFX", opening);
  go->transform->SetLocalPosition({0, -0.05f, 0});
  go->transform->SetLocalEulerAngles({0, 0, 180});  // the cone opens along the particles' up: out of the mouth
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->playOnAwake = false;
  fx->startLifetime = 0.7f;
  fx->startSpeed = speed;
  fx->startSize = 0.16f;
  fx->endSizeFactor = 1.8f;
  fx->startColor = Palette::WATER_BLUE;
  fx->endColor = Color(0.6f, 0.85f, 1.0f, 0.0f);
  fx->gravityModifier = 0.9f;
  fx->rateOverTime = 70;
  fx->coneAngle = 12;
  // Nothing spouts until the system is told to play: it does not start on waking and is stopped
  // here as well.
  fx->Stop(true);
  return fx;
}

GameObject* Toilet(Vector3 base) {
  // A touch of grey keeps the porcelain's faces apart under the bright light.
  auto porcelain = engine::Material::Create(Color::FromHex(0xDDE5EC));
  auto white = engine::Material::Create(Color::FromHex(0xF2F5F8));
  auto shade = engine::Material::Create(Palette::COOL_GREY);
  auto water = engine::Material::Create(Palette::WATER_BLUE);
  GameObject* root = GameObject::Create("Toilet");
  root->transform->SetPosition(base);
  GameObject* model = GameObject::Create("Model", root->transform);
  // The parts below are laid out for a model about 3.2 high, the lid's top being at 3.19. The
  // scale of 0.78 brings that to TOILET_HEIGHT, so changing the height needs no change to the
  // parts.
  const float k = TOILET_HEIGHT / 3.2f;
  model->transform->SetLocalScale({k, k, k});
  model->transform->SetLocalEulerAngles({0, -28, 0});  // three-quarters: bowl, seat and tank all show
  engine::Transform* m = model->transform;
  Shapes::MeshObject("Base", MF::Cylinder(0.5f, 1.0f, 24, 0.62f, true), porcelain, {0, 0.5f, -0.1f}, m);
  Shapes::MeshObject("Bowl", MF::Cylinder(1.0f, 0.8f, 28, 0.72f, true), porcelain, {0, 1.4f, -0.25f}, m);
  Shapes::MeshObject("Seat", MF::Torus(0.86f, 0.14f, 28, 10), white, {0, 1.84f, -0.25f}, m);
  // The surface lies just under the bowl's rim at 1.8, and its radius equals the seat's inner one,
  // 0.86 - 0.14.
  Shapes::MeshObject("Water", MF::Cylinder(0.72f, 0.04f, 24), water, {0, 1.76f, -0.25f}, m);
  Shapes::MeshObject("Tank", MF::Box({1.9f, 1.3f, 0.6f}), porcelain, {0, 2.45f, 0.75f}, m);
  Shapes::MeshObject("Lid", MF::Box({2.0f, 0.14f, 0.7f}), white, {0, 3.12f, 0.75f}, m);
  Shapes::MeshObject("Handle", MF::Box({0.4f, 0.12f, 0.12f}), shade, {-0.6f, 2.85f, 0.42f}, m);
  return root;
}

void Bathroom(Color tile, float floorY) {
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, tile, Color::Lerp(tile, Palette::INK, 0.25f)));
  tiles->SetTextureScale("_MainTex", {6, 8});
  Shapes::MeshObject("BackWall", MF::Box({16, 22, 0.5f}), tiles, {0, 1, 2.5f});
  // The slab is 1 thick, so its centre goes half a unit down to put its top at floorY.
  Shapes::MeshObject("Floor", MF::Box({16, 1, 8}), engine::Material::Create(Color(0.62f, 0.5f, 0.4f)),
                     {0, floorY - 0.5f, 0});
}

}  // namespace StretchyPipeGame::Art
