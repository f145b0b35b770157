/*
 * Builds the objects of a surf level as small object trees: a root with its pivot at the foot
 * carries the collider and the tag, and meshes made in code hang below it. The sizes a caller
 * passes drive both the collider and the meshes, so the two have to change together. BuildToilet
 * sets no tag, because its caller decides whether the toilet stands on the course or in the stack.
 * BuildCourse makes no root and hangs its meshes straight on the given parent.
 */
#include "games/SurfGame/LevelArt.h"

#include "games/SurfGame/Wall.h"
#include "games/common/LevelShapes.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ui/UiBuilder.h"

namespace SurfGame::Art {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace MF = engine::MeshFactory;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

struct ToiletLook {
  engine::MaterialPtr porcelain, white, water, chrome;
};
// Created on the first call and reused for every later toilet, so four materials serve them all.
const ToiletLook& Look() {
  static const ToiletLook look{engine::Material::Create(Palette::PORCELAIN), engine::Material::Create(Palette::WHITE),
                               engine::Material::Create(Palette::WATER_BLUE),
                               engine::Material::Create(Color(0.7f, 0.74f, 0.8f))};
  return look;
}

}  // namespace

GameObject* BuildToilet(const std::string& name, engine::Transform* parent, float height, bool trigger) {
  const ToiletLook& l = Look();
  GameObject* root = GameObject::Create(name, parent);
  auto* box = root->AddComponent<engine::BoxCollider>();
  // The box leaves 3% of the height free at each end: a 3.2 toilet gets 3.008, from 0.096 to
  // 3.104, so toilets stacked exactly one height apart don't overlap. Width and depth stay fixed
  // whatever the height.
  box->SetSize({TOILET_WIDTH, height * 0.94f, TOILET_DEPTH});
  box->SetCenter({0, height * 0.5f, 0});
  box->SetTrigger(trigger);
  GameObject* model = GameObject::Create("Model", root->transform);
  // The parts below are laid out for a toilet 3.2 tall, the lid ending at 3.19. Scaling the model
  // and not the root leaves the collider in real units.
  model->transform->SetLocalScale({height / 3.2f, height / 3.2f, height / 3.2f});
  engine::Transform* m = model->transform;
  // Front of the bowl towards the camera (-z), tank behind.
  Shapes::MeshObject("Base", MF::Cylinder(0.62f, 1.0f, 20, 0.5f), l.porcelain, {0, 0.5f, -0.1f}, m);
  Shapes::MeshObject("Bowl", MF::Cylinder(1.0f, 0.8f, 28, 0.78f), l.porcelain, {0, 1.4f, -0.2f}, m);
  Shapes::MeshObject("Seat", MF::Torus(0.86f, 0.15f, 28, 10), l.white, {0, 1.82f, -0.2f}, m);
  Shapes::MeshObject("Water", MF::Cylinder(0.74f, 0.04f, 24), l.water, {0, 1.74f, -0.2f}, m);
  Shapes::MeshObject("Tank", MF::Box({1.9f, 1.3f, 0.6f}), l.porcelain, {0, 2.45f, 0.75f}, m);
  Shapes::MeshObject("Lid", MF::Box({2.0f, 0.14f, 0.7f}), l.white, {0, 3.12f, 0.75f}, m);
  Shapes::MeshObject("Flush", MF::Box({0.34f, 0.12f, 0.12f}), l.chrome, {0.6f, 2.85f, 0.42f}, m);
  return root;
}

GameObject* BuildWall(const std::string& name, engine::Transform* parent, float width, float height) {
  GameObject* root = GameObject::Create(name, parent);
  root->SetTag("Wall");
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({width, height, 1.6f});
  box->SetCenter({0, height * 0.5f, 0});
  box->SetTrigger(true);
  auto bricks =
      engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, Color(0.85f, 0.3f, 0.25f), Palette::WHITE));
  // One repeat of the texture per 2 units keeps the bricks the same size on any wall: 6 by 3 units
  // gives 3 by 1.5 repeats. The scale depends on the wall, so each wall has its own material.
  bricks->SetTextureScale("_MainTex", {width / 2.0f, height / 2.0f});
  Shapes::MeshObject("Bricks", MF::Box({width, height, 1.6f}), bricks, {0, height * 0.5f, 0}, root->transform);
  Shapes::MeshObject("Cap", MF::Box({width + 0.2f, 0.25f, 1.8f}), engine::Material::Create(Palette::WHITE),
                     {0, height + 0.1f, 0}, root->transform);
  root->AddComponent<Wall>();
  return root;
}

GameObject* BuildEndZone(engine::Transform* parent, float width) {
  GameObject* root = GameObject::Create("EndZone", parent);
  root->SetTag("EndZone");
  auto* box = root->AddComponent<engine::BoxCollider>();
  // Two units wider than the course on each side and 60 tall, so a high stack still touches it
  // wherever it is steered. It reaches only 2 units before and behind the pivot, while the floor
  // below runs on for 60.
  box->SetSize({width + 4, 60, 4});
  box->SetCenter({0, 30, 0});
  box->SetTrigger(true);
  auto chequer = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, Palette::INK, Palette::WHITE));
  chequer->SetTextureScale("_MainTex", {width / 2.0f, 30});
  // The course runs along local -z behind the pivot (it faces the camera), so the zone's floor does too.
  Shapes::MeshObject("Chequer", MF::Box({width, 0.05f, 60}), chequer, {0, 0.02f, -30}, root->transform);
  auto post = engine::Material::Create(Palette::WARNING_RED);
  // The posts stand just outside the floor and the banner spans their outer edges: with a width of
  // 15 they sit at 8 and -8, reach out to 8.25, and the banner is 16.5 wide.
  Shapes::MeshObject("PostL", MF::Box({0.5f, 14, 0.5f}), post, {width * 0.5f + 0.5f, 7, 0}, root->transform);
  Shapes::MeshObject("PostR", MF::Box({0.5f, 14, 0.5f}), post, {-width * 0.5f - 0.5f, 7, 0}, root->transform);
  Shapes::MeshObject("Banner", MF::Box({width + 1.5f, 1.6f, 0.3f}), engine::Material::Create(Palette::SUCCESS_GREEN),
                     {0, 13.5f, 0}, root->transform);
  for (int i = -1; i <= 1; i += 2) {
    GameObject* flag = Shapes::EmojiObject("Flag", "\xF0\x9F\x8F\x81", 2.2f, {i * (width * 0.5f + 0.5f), 15.2f, 0},
                                           root->transform, Palette::INK);
    flag->transform->SetLocalEulerAngles({0, 180, 0});  // the course is turned round: face the camera
  }
  return root;
}

void BuildCourse(engine::Transform* course, float width, float length, Color floor, Color rail) {
  auto water = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, floor, Color(0.85f, 0.95f, 1.0f)));
  water->SetTextureScale("_MainTex", {width / 4.0f, length / 4.0f});
  const float from = -20.0f;  // a little behind the rider at the start
  // The middle between both ends, with the sign turned for local -z: a length of 400 gives a box
  // 420 long around z -190, which runs from 20 to -400.
  const float mid = -(from + length) * 0.5f;
  Shapes::MeshObject("Floor", MF::Box({width, 0.4f, length - from}), water, {0, -0.2f, mid}, course);
  auto railMat = engine::Material::Create(rail);
  Shapes::MeshObject("RailL", MF::Box({0.6f, 0.8f, length - from}), railMat, {width * 0.5f + 0.3f, 0.2f, mid}, course);
  Shapes::MeshObject("RailR", MF::Box({0.6f, 0.8f, length - from}), railMat, {-width * 0.5f - 0.3f, 0.2f, mid}, course);
}

GameObject* BuildRider(engine::Transform* parent, Color shirt) {
  GameObject* bob = GameObject::Create("Rider", parent);
  // A tag of its own keeps walls from taking the rider, as they react only to "Player".
  bob->SetTag("Rider");
  auto* box = bob->AddComponent<engine::BoxCollider>();
  box->SetSize({0.9f, 2.0f, 0.8f});
  box->SetCenter({0, 1.0f, 0});
  engine::Transform* t = bob->transform;
  auto skin = engine::Material::Create(Color(1.0f, 0.8f, 0.62f));
  auto cloth = engine::Material::Create(shirt);
  auto jeans = engine::Material::Create(Color(0.2f, 0.3f, 0.55f));
  auto hair = engine::Material::Create(Color(0.3f, 0.2f, 0.12f));
  Shapes::MeshObject("LegL", MF::Cylinder(0.16f, 0.9f, 10), jeans, {-0.22f, 0.45f, 0}, t);
  Shapes::MeshObject("LegR", MF::Cylinder(0.16f, 0.9f, 10), jeans, {0.22f, 0.45f, 0}, t);
  Shapes::MeshObject("Body", MF::Cylinder(0.42f, 1.0f, 16, 0.36f), cloth, {0, 1.4f, 0}, t);
  // Arms out for balance, as surfers do.
  Shapes::MeshObject("ArmL", MF::Box({0.9f, 0.22f, 0.22f}), cloth, {-0.8f, 1.75f, 0}, t, {0, 0, -20});
  Shapes::MeshObject("ArmR", MF::Box({0.9f, 0.22f, 0.22f}), cloth, {0.8f, 1.75f, 0}, t, {0, 0, 20});
  Shapes::MeshObject("Head", MF::Sphere(0.36f, 16), skin, {0, 2.2f, 0}, t);
  Shapes::MeshObject("Hair", MF::Sphere(0.38f, 16), hair, {0, 2.3f, -0.06f},
                     t);  // the back of the head faces the camera
  return bob;
}

}  // namespace SurfGame::Art
