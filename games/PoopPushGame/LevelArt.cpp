/*
 * Builds the level's objects in code: the ball, the walker with its animator, the brick walls with
 * an optional duck, and the burst that follows the camera. SetUpLayers has to come before Wall,
 * which takes the free layer's number, and RegisterTemplates before the game spawns its first ball
 * by template name. Child names matter here, since animation curves find their targets by paths
 * such as Figure/LegL. Meshes, materials and controllers held in statics are shared by the objects
 * built from them.
 */
#include "games/PoopPushGame/LevelArt.h"

#include <cmath>

#include "games/PoopPushGame/BrickItem.h"
#include "games/PoopPushGame/FlyBuzz.h"
#include "games/PoopPushGame/ScaleItem.h"
#include "games/PoopPushGame/WallItem.h"
#include "games/common/LevelShapes.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace PoopPushGame::Art {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Shapes = LooGames::Shapes;

namespace {

const char* BURST = "\xF0\x9F\x92\xA5";  // collision burst
const char* FLY = "\xF0\x9F\xAA\xB0";    // fly
const Color INK = Color::FromHex(0x2B2D42);
const Color POOP_DARK = Color::FromHex(0x5E3A1A);
const Color POOP_LIGHT = Color::FromHex(0xA8743E);
constexpr float FIGURE_SCALE = 0.8f;  // a small pusher beside a big ball

// Reuses a layer already carrying this name, otherwise names the first free slot from preferred
// upwards. If Free has to take slot 24 because 23 is in use, Walker starts at 24, finds it named
// and takes 25 if that is empty. With no slot left the result is 0.
int NamedLayer(const char* name, int preferred) {
  int layer = engine::LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  for (int i = preferred; i < engine::LayerMask::LAYER_COUNT; ++i)
    if (engine::LayerMask::LayerToName(i).empty()) {
      engine::LayerMask::DefineLayer(i, name);
      return i;
    }
  return 0;
}

engine::MaterialPtr Solid(Color c) { return engine::Material::Create(c); }

GameObject* Part(const std::string& name, std::shared_ptr<engine::Mesh> mesh, engine::MaterialPtr m, Vector3 at,
                 engine::Transform* parent, Vector3 euler = {}) {
  return Shapes::MeshObject(name, std::move(mesh), std::move(m), at, parent, euler);
}

// A limb hanging from a pivot: turning the pivot swings it.
GameObject* Limb(const std::string& name, Vector3 pivot, Vector3 size, Vector3 offset, engine::MaterialPtr m,
                 engine::Transform* parent) {
  GameObject* joint = GameObject::Create(name, parent);
  joint->transform->SetLocalPosition(pivot);
  Part(name + "Mesh", engine::MeshFactory::Box(size), std::move(m), offset, joint->transform);
  return joint;
}

void BuildBall(GameObject& root) {
  auto* ball = root.AddComponent<ScaleItem>();
  ball->radius = BALL_RADIUS;
  static auto skin = engine::Material::Create(Color::white(), Shapes::DirtMask(128, 7, POOP_DARK, POOP_LIGHT));
  static auto lump = Solid(POOP_DARK);
  static auto sphere = engine::MeshFactory::Sphere(BALL_RADIUS, 20);
  static auto lumpMesh = engine::MeshFactory::Sphere(BALL_RADIUS * 0.3f, 8);
  GameObject* poop = Part("Poop", sphere, skin, {}, root.transform);
  // Lumps stuck all over, so the roll reads as the ball turns.
  engine::RandomSource rnd(11);
  for (int i = 0; i < 14; ++i) {
    // The fixed seed gives each ball the same lumps. An even draw of height y and angle a spreads
    // points evenly over a sphere; r is the ring's radius at that height, 0.8 for y = 0.6, so the
    // direction has length 1.
    const float a = rnd.Range(0.0f, 6.2832f), y = rnd.Range(-1.0f, 1.0f), r = std::sqrt(1 - y * y);
    // Centres at 0.93 of the radius with lumps of 0.3 leave each one part sunk, standing out to
    // 1.23 radii. Being children of Poop, they turn with it.
    Part("Lump", lumpMesh, lump, Vector3(r * std::cos(a), y, r * std::sin(a)) * (BALL_RADIUS * 0.93f), poop->transform);
  }
  ball->tfPoop = poop->transform;
  GameObject* physic = GameObject::Create("Physic", root.transform);
  auto* collider = physic->AddComponent<engine::SphereCollider>();
  collider->SetRadius(BALL_RADIUS);
  collider->SetEnabled(false);  // a held ball is no body; the shot switches it on
  ball->objPhysic = physic;
  auto* buzz = root.AddComponent<FlyBuzz>();
  buzz->radius = BALL_RADIUS;
  // Created at the ball's centre; FlyBuzz moves them to their ring in LateUpdate. They hang on the
  // root, so Poop's rotation does not pass to them.
  for (int i = 0; i < 2; ++i)
    buzz->flies.push_back(Shapes::EmojiObject("Fly", FLY, 0.36f, {}, root.transform, INK)->transform);
}

}  // namespace

Layers SetUpLayers() {
  Layers l;
  l.free = NamedLayer("Free", 23);
  l.walker = NamedLayer("Walker", 24);
  engine::Physics::IgnoreLayerCollision(l.free, l.walker);
  // Free pieces fly through each other, so a spent ball rolls on through its own wall's bricks.
  engine::Physics::IgnoreLayerCollision(l.free, l.free);
  return l;
}

void RegisterTemplates() {
  engine::Templates::Register(BALL_TEMPLATE, BuildBall);
}

// Built once and shared by the walkers. The trigger names match the strings Game sends to
// _animBob, so a rename has to happen in both places.
std::shared_ptr<engine::AnimatorController> WalkerController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("moving");
    ctl->AddTrigger("idle");
    ctl->AddTrigger("lose");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.2f);
    idle->AddCurve("Figure", AnimatedProperty::LOCAL_POSITION, {{0, Vector3(0, 0, 0)}, {1.2f, Vector3(0, 0, 0)}});
    // Idle keys the lean and both legs at zero because Moving changes them; without these keys the
    // figure could stay tilted by 12 degrees or stop in mid-stride.
    idle->AddCurve("Figure", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(0, 0, 0)}});
    idle->AddCurve("Figure/LegL", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(0, 0, 0)}});
    idle->AddCurve("Figure/LegR", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(0, 0, 0)}});
    idle->AddCurve("Figure/Torso", AnimatedProperty::LOCAL_SCALE,
                   {{0, Vector3(1, 1, 1)}, {0.6f, Vector3(1.03f, 0.98f, 1.03f)}, {1.2f, Vector3(1, 1, 1)}});
    base.AddState("Idle", idle, true);
    // A stride each 0.5 s, leaning into the push.
    auto walk = std::make_shared<engine::AnimationClip>("Moving", 0.5f);
    walk->AddCurve("Figure", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3(0, 0, 0)}, {0.125f, Vector3(0, 0.06f, 0)}, {0.25f, Vector3(0, 0, 0)},
                    {0.375f, Vector3(0, 0.06f, 0)}, {0.5f, Vector3(0, 0, 0)}});
    walk->AddCurve("Figure", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(12, 0, 0)}});
    walk->AddCurve("Figure/LegL", AnimatedProperty::LOCAL_ROTATION,
                   {{0, Vector3(0, 0, 0)}, {0.125f, Vector3(30, 0, 0)}, {0.25f, Vector3(0, 0, 0)},
                    {0.375f, Vector3(-30, 0, 0)}, {0.5f, Vector3(0, 0, 0)}});
    // Mirror of the left leg: at 0.125 s the left is at 30 degrees and this one at -30, and both
    // pass zero together.
    walk->AddCurve("Figure/LegR", AnimatedProperty::LOCAL_ROTATION,
                   {{0, Vector3(0, 0, 0)}, {0.125f, Vector3(-30, 0, 0)}, {0.25f, Vector3(0, 0, 0)},
                    {0.375f, Vector3(30, 0, 0)}, {0.5f, Vector3(0, 0, 0)}});
    base.AddState("Moving", walk, true);
    // Knocked flat on the back by the wall.
    auto lose = std::make_shared<engine::AnimationClip>("Lose", 0.5f);
    lose->AddCurve("Figure", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(0, 0, 0)}, {0.5f, Vector3(-80, 0, 0)}});
    lose->AddCurve("Figure", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3(0, 0, 0)}, {0.5f, Vector3(0, 0.15f, -0.3f)}});
    base.AddState("Lose", lose, false);
    // Any-state transitions let a press, a release or a loss take over from whatever clip is
    // playing.
    base.AddAnyStateTransition("Moving").When("moving");
    base.AddAnyStateTransition("Idle").When("idle");
    base.AddAnyStateTransition("Lose").When("lose");
    return ctl;
  }();
  return c;
}

GameObject* Walker(engine::Transform* parent, Color shirt) {
  GameObject* bob = GameObject::Create("Bob", parent);
  GameObject* figure = GameObject::Create("Figure", bob->transform);
  // The scale sits on Figure, not Bob. The clips key Figure's position and rotation but not its
  // scale, so it survives them.
  figure->transform->SetLocalScale(Vector3::one() * FIGURE_SCALE);
  auto trousers = Solid(Color::FromHex(0x34508C));
  auto skinTone = Solid(Color::FromHex(0xF2C29B));
  auto shirtMat = Solid(shirt);
  // The leg is 0.75 long and hangs by half that below a pivot at 0.75, so the foot meets y = 0 and
  // the leg swings from the hip.
  Limb("LegL", {-0.13f, 0.75f, 0}, {0.18f, 0.75f, 0.2f}, {0, -0.375f, 0}, trousers, figure->transform);
  Limb("LegR", {0.13f, 0.75f, 0}, {0.18f, 0.75f, 0.2f}, {0, -0.375f, 0}, trousers, figure->transform);
  // The size is in the mesh, not the transform, because Idle keys the torso's local scale around
  // 1.
  Part("Torso", engine::MeshFactory::Box({0.52f, 0.62f, 0.32f}), shirtMat, {0, 1.06f, 0}, figure->transform);
  // Both arms reach forward to the ball.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* arm = Limb(side < 0 ? "ArmL" : "ArmR", {side * 0.32f, 1.3f, 0.05f}, {0.13f, 0.13f, 0.6f},
                           {0, 0, 0.3f}, shirtMat, figure->transform);
    arm->transform->SetLocalEulerAngles({35, 0, 0});
    Part("Hand", engine::MeshFactory::Sphere(0.08f, 8), skinTone, {0, 0, 0.62f}, arm->transform);
  }
  Part("Head", engine::MeshFactory::Sphere(0.21f, 16), skinTone, {0, 1.6f, 0}, figure->transform);
  Part("Hair", engine::MeshFactory::Sphere(0.215f, 16), Solid(Color::FromHex(0x4A2E1B)), {0, 1.66f, -0.04f},
       figure->transform);
  bob->AddComponent<engine::Animator>(WalkerController());
  return bob;
}

WallItem* Wall(const std::string& name, const WallSpec& spec, float width,
               const std::vector<engine::MaterialPtr>& materials, float brickMass, int freeLayer) {
  GameObject* root = GameObject::Create(name);
  root->transform->SetPosition({0, 0, spec.z});
  // spec.cols must be above 0. With width 4 and 4 columns bw is 1: an even row gets four whole
  // bricks, an odd row a half from -2 to -1.5, three whole ones up to 1.5 and a closing half.
  const float bw = width / static_cast<float>(spec.cols);
  constexpr float GAP = 0.03f;  // mortar between bricks
  static auto fallback = Solid(Color::FromHex(0xB5523B));
  for (int r = 0; r < spec.rows; ++r) {
    const bool odd = r % 2 == 1;
    // Odd rows are shifted half a brick: a half brick at each end keeps the edges straight.
    std::vector<std::pair<float, float>> spans;  // (left, right)
    float x = -width * 0.5f;
    if (odd) {
      spans.emplace_back(x, x + bw * 0.5f);
      x += bw * 0.5f;
    }
    // The 1e-4 absorbs rounding built up in x, so a last brick that fits exactly is still taken,
    // and the check after the loop adds no sliver.
    while (x + bw <= width * 0.5f + 1e-4f) {
      spans.emplace_back(x, x + bw);
      x += bw;
    }
    if (x < width * 0.5f - 1e-4f) spans.emplace_back(x, width * 0.5f);
    for (size_t i = 0; i < spans.size(); ++i) {
      // GAP comes off the size while the centre stays on the full span, so neighbours keep 0.03
      // between them and each row's outer edges draw in by 0.015.
      const Vector3 size(spans[i].second - spans[i].first - GAP, BRICK_HEIGHT - GAP, BRICK_DEPTH);
      const Vector3 at((spans[i].first + spans[i].second) * 0.5f, BRICK_HEIGHT * (r + 0.5f), 0);
      GameObject* brick = Part("Brick" + std::to_string(r) + "_" + std::to_string(i), engine::MeshFactory::Box(size),
                               fallback, at, root->transform);
      brick->AddComponent<engine::BoxCollider>()->SetSize(size);
      brick->AddComponent<BrickItem>();
    }
  }
  auto* wall = root->AddComponent<WallItem>();
  wall->materialsList = materials;
  wall->brickMass = brickMass;
  wall->FreeLayer = freeLayer;  // the same slot its creation found, named before any wall is made
  if (spec.duck) {
    GameObject* duck = Shapes::EmojiObject("Duck", engine::Emoji::DUCK, 0.8f, {}, root->transform);
    // The centre sits 0.38 above the nominal top of the last row; with a collider radius of 0.3
    // the duck starts 0.08 clear of that line.
    duck->transform->SetLocalPosition({spec.duckX, BRICK_HEIGHT * spec.rows + 0.38f, 0});
    duck->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = duck->AddComponent<engine::Rigidbody>();
    // Kinematic, so neither gravity nor a knock moves the duck off the wall until the body is
    // switched over.
    body->SetKinematic(true);
    wall->objDuck = duck;
    wall->_ridDuck = body;
  }
  return wall;
}

// Parented to the camera, so the spot keeps its place in the view as the camera moves.
GameObject* CrackSpot(engine::Transform* camera) {
  GameObject* spot = GameObject::Create("CrackSpot", camera);
  spot->transform->SetLocalPosition({0.7f, 0.9f, 4.5f});
  // Behind the duck: it lands splat on the burst.
  GameObject* burst = Shapes::EmojiObject("Burst", BURST, 1.6f, {0, 0, 0.1f}, spot->transform);
  burst->SetActive(false);
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("active");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto hidden = std::make_shared<engine::AnimationClip>("Hidden", 0.1f);
    hidden->AddCurve("Burst", AnimatedProperty::ACTIVE, {{0, Vector3::zero()}});
    base.AddState("Hidden", hidden, true);
    auto crack = std::make_shared<engine::AnimationClip>("Active", 1.0f);
    // The burst switches off at 0.9 s, ahead of the clip's end at 1.0, then the exit transition
    // leads back to Hidden, ready for the next trigger.
    crack->AddCurve("Burst", AnimatedProperty::ACTIVE, {{0, Vector3::one()}, {0.9f, Vector3::zero()}});
    crack->AddCurve("Burst", AnimatedProperty::LOCAL_SCALE,
                    {{0, Vector3::one() * 0.3f}, {0.15f, Vector3::one() * 1.3f}, {0.3f, Vector3::one()}});
    base.AddState("Active", crack).AddExitTransition("Hidden");
    base.AddAnyStateTransition("Active").When("active");
    return ctl;
  }();
  spot->AddComponent<engine::Animator>(c);
  return spot;
}

}  // namespace PoopPushGame::Art
