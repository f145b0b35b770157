/*
 * Builds the objects of a level and leaves it to BuildLevel to connect them to the game. Positions
 * here are tied to code elsewhere: the steps follow TierPosition and Game::PlaceRoll, one unit
 * left and one up per tier, and the segment length follows the spacing Game uses. The roll's look
 * and the obstacle's controller are made once, in function statics, and shared by the copies.
 * Rolls and obstacles keep collider and item on the root and animate a child, so the clips leave
 * the collider in place.
 */
#include "games/ShoppingGame/LevelArt.h"

#include "games/ShoppingGame/ObstacleItem.h"
#include "games/ShoppingGame/ToiletPaperItem.h"
#include "games/common/LevelShapes.h"
#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/ui/UiBuilder.h"

namespace ShoppingGame::Art {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using engine::MeshFactory::Box;
namespace Shapes = LooGames::Shapes;

namespace {

// Edge of the collider box of both rolls and obstacles, and the base for the obstacle's picture
// offsets.
constexpr float ROLL_SIZE = 0.8f;
constexpr float ROLL_HEIGHT = 0.7f;
// Must equal Game::SEGMENT_LENGTH, which spaces the two segments: shorter parts would leave a gap
// between them, longer ones would overlap.
constexpr float SEGMENT = 500.0f;

// Holds shared pointers, so the meshes, materials and controller live on between levels, when no
// roll uses them.
struct RollLook {
  std::shared_ptr<engine::Mesh> paper, core, hole;
  engine::MaterialPtr white, cardboard, dark;
  std::shared_ptr<const engine::AnimatorController> tumble;
};

// Shared by every roll: a hundred rolls per level, one set of meshes.
const RollLook& Roll() {
  static const RollLook look = [] {
    RollLook l;
    // A little shorter than the layer spacing, so stacked rolls read as separate rolls.
    l.paper = engine::MeshFactory::Cylinder(0.38f, ROLL_HEIGHT, 20);
    // Core and hole are each 0.02 longer than the cylinder around them, so their ends stand 0.01
    // proud on both sides. With equal lengths the end faces would lie in one plane and flicker.
    l.core = engine::MeshFactory::Cylinder(0.14f, ROLL_HEIGHT + 0.02f, 12);
    l.hole = engine::MeshFactory::Cylinder(0.09f, ROLL_HEIGHT + 0.04f, 10);
    l.white = engine::Material::Create(Color(0.98f, 0.98f, 1.0f));
    l.cardboard = engine::Material::Create(Color(0.78f, 0.6f, 0.4f));
    l.dark = engine::Material::Create(Color(0.25f, 0.2f, 0.16f));
    auto clip = std::make_shared<engine::AnimationClip>("Tumble", 1.0f);
    // Two full turns in one second. 720 degrees is the same pose as 0, so the roll ends as it
    // began.
    clip->AddCurve("", engine::AnimatedProperty::LOCAL_ROTATION,
                   {{0.0f, Vector3(0, 0, 0)}, {0.5f, Vector3(0, 0, 360)}, {1.0f, Vector3(0, 0, 720)}});
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer& base = controller->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    base.AddState("Tumble", clip);
    l.tumble = controller;
    return l;
  }();
  return look;
}

std::shared_ptr<const engine::AnimatorController> ObstacleController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f);
    // Idle states the upright pose and full size outright, because Die ends with x and y scaled to
    // 0.9 and only a key here brings them back to 1.
    idle->AddCurve("", engine::AnimatedProperty::LOCAL_ROTATION, {{0.0f, Vector3(0, 0, 0)}});
    idle->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE, {{0.0f, Vector3(1, 1, 1)}});
    // Knocked flat, then back up once it is far behind the cart.
    auto die = std::make_shared<engine::AnimationClip>("Die", 1.5f);
    die->AddCurve(
        "", engine::AnimatedProperty::LOCAL_ROTATION,
        {{0.0f, Vector3(0, 0, 0)}, {0.2f, Vector3(0, 0, 75)}, {1.4f, Vector3(0, 0, 75)}, {1.5f, Vector3(0, 0, 0)}});
    die->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE,
                  {{0.0f, Vector3(1, 1, 1)}, {0.1f, Vector3(1.3f, 0.7f, 1)}, {0.25f, Vector3(0.9f, 0.9f, 1)}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger("die");
    engine::AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", idle, true);
    base.AddState("Die", die).AddExitTransition("Idle");
    // Starts from whichever state is active; the exit transition above then leads back to Idle
    // without another trigger.
    base.AddAnyStateTransition("Die").When("die");
    return c;
  }();
  return controller;
}

// The position is the centre of the box and the size its full edges, hence the half sizes added in
// the calls below.
GameObject* Part(const std::string& name, Vector3 size, const engine::MaterialPtr& m, Vector3 at,
                 engine::Transform* parent) {
  return Shapes::MeshObject(name, Box(size), m, at, parent);
}

}  // namespace

void RegisterRollTemplate() {
  // The name must match Game::ROLL_TEMPLATE, and the registration must come before
  // Game::CreateRolls asks for a copy.
  engine::Templates::Register("Shopping/Roll", [](GameObject& root) {
    const RollLook& look = Roll();
    // The cart picks up by tag: a roll tagged "Untagged" or "Bob" would be passed over.
    root.SetTag("TP");
    root.AddComponent<engine::BoxCollider>()->SetSize({ROLL_SIZE, ROLL_SIZE, ROLL_SIZE});
    // Two nested nodes keep two rotations apart: the cart's toss turns Display by tween, while the
    // tumble clip turns Spin. On one node they would overwrite each other.
    GameObject* display = GameObject::Create("Display", root.transform);
    GameObject* spin = GameObject::Create("Spin", display->transform);
    Shapes::MeshObject("Paper", look.paper, look.white, {0, 0, 0}, spin->transform);
    Shapes::MeshObject("Core", look.core, look.cardboard, {0, 0, 0}, spin->transform);
    Shapes::MeshObject("Hole", look.hole, look.dark, {0, 0, 0}, spin->transform);
    auto* anim = spin->AddComponent<engine::Animator>(look.tumble);
    // Off at first, so the rolls waiting on the shelf run no animation.
    anim->SetEnabled(false);
    auto* item = root.AddComponent<ToiletPaperItem>();
    item->objDisplay = display->transform;
    item->_animItem = anim;
  });
}

GameObject* BuildAisleSegment(const std::string& name, float z, const AisleColours& c) {
  GameObject* seg = GameObject::Create(name);
  // z is the near end, not the middle: the parts are centred on mid, so the segment covers z to z
  // + 500.
  seg->transform->SetPosition({0, 0, z});
  engine::Transform* t = seg->transform;
  const float mid = SEGMENT * 0.5f;
  auto floor = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, c.floor, Color(0.6f, 0.64f, 0.7f)));
  // Repeats the tile picture 4 times across and 125 times along; a single copy would be stretched
  // over 500 units.
  floor->SetTextureScale("_MainTex", {4, SEGMENT / 4});
  Part("Floor", {18, 0.1f, SEGMENT}, floor, {0, -0.5f, mid}, t);
  auto shelf = engine::Material::Create(c.shelf);
  auto wood = engine::Material::Create(c.wood);
  auto tag = engine::Material::Create(Color(1.0f, 0.85f, 0.2f));
  // Three steps, each a little higher and further left: the rolls' tiers.
  for (int tier = 0; tier < 3; ++tier) {
    // The top lies 0.4 below the tier's roll centre, half of ROLL_SIZE, and the step reaches down
    // to the floor's surface at -0.45. Tier 2 gives top 1.6 and h 2.05.
    const float top = tier - 0.4f, h = top + 0.45f;
    Part("Step" + std::to_string(tier), {1.0f, h, SEGMENT}, wood, {-3.0f - tier, -0.45f + h * 0.5f, mid}, t);
    // The step's right face is at -2.5 - tier, so the strip sticks out 0.03 and stays visible.
    Part("PriceStrip" + std::to_string(tier), {0.04f, 0.12f, SEGMENT}, tag, {-2.49f - tier, top - 0.08f, mid}, t);
  }
  Part("ShelfBack", {0.3f, 5.0f, SEGMENT}, shelf, {-5.65f, 2.0f, mid}, t);
  Part("ShelfTop", {3.6f, 0.15f, SEGMENT}, shelf, {-4.0f, 4.5f, mid}, t);
  // The other side of the aisle: boxes of other goods.
  auto goods = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, c.products, Color(0.95f, 0.95f, 0.9f)));
  goods->SetTextureScale("_MainTex", {1, SEGMENT / 1.5f});
  Part("Goods", {1.2f, 3.2f, SEGMENT}, goods, {4.6f, 1.1f, mid}, t);
  Part("GoodsShelf", {1.6f, 0.12f, SEGMENT}, shelf, {4.6f, 2.8f, mid}, t);
  return seg;
}

GameObject* BuildCart(engine::Transform* rig, Color body) {
  GameObject* cart = GameObject::Create("Cart", rig);
  // The released side, the same x = 1 that Game::SetIsHold swings back to.
  cart->transform->SetLocalPosition({1, 0, 0});
  engine::Transform* t = cart->transform;
  auto metal = engine::Material::Create(Color(0.75f, 0.78f, 0.82f));
  auto plastic = engine::Material::Create(body);
  auto rubber = engine::Material::Create(engine::Palette::INK);
  const float w = 2.3f, d = 3.3f, h = 1.1f, base = 0.1f;
  Part("Bottom", {w, 0.08f, d}, metal, {0, base, 0}, t);
  Part("SideL", {0.06f, h, d}, metal, {-w * 0.5f, base + h * 0.5f, 0}, t);
  Part("SideR", {0.06f, h, d}, metal, {w * 0.5f, base + h * 0.5f, 0}, t);
  Part("Front", {w, h, 0.06f}, metal, {0, base + h * 0.5f, d * 0.5f}, t);
  Part("Back", {w, h, 0.06f}, metal, {0, base + h * 0.5f, -d * 0.5f}, t);
  Part("Rim", {w + 0.1f, 0.1f, 0.1f}, plastic, {0, base + h, d * 0.5f}, t);
  Part("Handle", {w + 0.3f, 0.14f, 0.14f}, plastic, {0, base + h + 0.35f, -d * 0.5f - 0.35f}, t);
  Part("HandleL", {0.08f, 0.5f, 0.08f}, metal, {-w * 0.5f, base + h + 0.12f, -d * 0.5f - 0.2f}, t);
  Part("HandleR", {0.08f, 0.5f, 0.08f}, metal, {w * 0.5f, base + h + 0.12f, -d * 0.5f - 0.2f}, t);
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks left or right, the high bit rear or front: wheel 2 stands at x = -1,
    // z = 1.4. A radius of 0.2 at height -0.25 touches the floor at -0.45.
    const float x = (i % 2 ? 0.5f : -0.5f) * (w - 0.3f), zz = (i / 2 ? 0.5f : -0.5f) * (d - 0.5f);
    Shapes::MeshObject("Wheel" + std::to_string(i), engine::MeshFactory::Cylinder(0.2f, 0.14f, 14), rubber,
                       {x, -0.25f, zz}, t, {0, 0, 90});
  }
  // An empty node that becomes the parent of collected rolls. BuildLevel finds it by this name.
  GameObject* basket = GameObject::Create("Basket", t);
  basket->transform->SetLocalPosition({0, 0.55f, 0});
  return cart;
}

GameObject* BuildObstacle(engine::Transform* shelf, int tier, const engine::SpritePtr& picture, int index) {
  GameObject* root = GameObject::Create("Obstacle" + std::to_string(index), shelf);
  root->SetTag("Obstacle");
  // Depth is still 0 here; Game::AddBackObstacle sets it.
  root->transform->SetLocalPosition(TierPosition(tier));
  root->AddComponent<engine::BoxCollider>()->SetSize({ROLL_SIZE, ROLL_SIZE, ROLL_SIZE});
  GameObject* body = GameObject::Create("Body", root->transform);
  // Puts the pivot at the foot of the box, so the fall and the squash happen about the ground and
  // not the middle.
  body->transform->SetLocalPosition({0, -ROLL_SIZE * 0.5f, 0});
  GameObject* pic = GameObject::Create("Picture", body->transform);
  pic->transform->SetLocalPosition({0, ROLL_SIZE * 0.6f, 0});
  pic->AddComponent<engine::SpriteRenderer>()->sprite = picture;
  auto* item = root->AddComponent<ObstacleItem>();
  item->_anim = body->AddComponent<engine::Animator>(ObstacleController());
  return root;
}

}  // namespace ShoppingGame::Art
