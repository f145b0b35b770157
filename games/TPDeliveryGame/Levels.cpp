/*
 * Turns a level's tunables into a playable relay scene and describes the game to the framework.
 * BuildLevel reads the passes first, because the floor length, the score to reach, the characters,
 * the lanes and the stall are all laid out from them. Each pass starts where the one before it
 * ended, so both loops over the passes carry a running `from` point. Characters and paths are
 * appended to the Game's lists in line order, which makes path i lead from character i to
 * character i + 1; adding them in another order breaks that pairing. Pointer input reaches the
 * Game through callbacks on a full-screen pad.
 */
#include "games/TPDeliveryGame/Levels.h"

#include "framework/behaviours/Followers.h"
#include "framework/events/GameViewChannels.h"
#include "games/TPDeliveryGame/BobItem.h"
#include "games/TPDeliveryGame/Game.h"
#include "games/TPDeliveryGame/MovingItem.h"
#include "games/TPDeliveryGame/bot/TPDeliveryBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/SwipeSurface.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"
#include "platform/paths/RoadMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace TPDeliveryGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;
namespace paths = engine::paths;

namespace {

const char* const BARRIER = "\xF0\x9F\x9A\xA7";
const char* const SWIPE_HAND = "\xF0\x9F\x91\x86";
const char* const FACES[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x83", "\xF0\x9F\x98\x8A", "\xF0\x9F\x98\x8E",
                             "\xF0\x9F\xA4\xA9"};
// MakeBob picks from this table and from FACES with index % 5, so each must keep five entries
// unless that divisor changes too. The sixth character looks like the first.
const Color SHIRTS[] = {Color::FromHex(0x3FA9F5), Color::FromHex(0xFF9F1C), Color::FromHex(0x7BC950),
                        Color::FromHex(0xB07BE0), Color::FromHex(0xFF5A5F)};
// Lifts the lane just above the floor, whose top is at y = 0, so the two surfaces don't coincide.
// The roll takes its height from MovingItem::FLIGHT_HEIGHT instead.
constexpr float PATH_HEIGHT = 0.05f;
// Whole units: the message in ReadPasses casts this to int, so a fraction would be missing from
// the text.
constexpr float DEFAULT_PASS = 5.0f;
const Vector3 OBSTACLE_SIZE(1.0f, 1.1f, 0.6f);

// Maps a content pair to the floor: [2, 7] becomes (2, 0, 7), the second number being z. On
// failure it returns a default Vector3, which could pass for a real point, so only `ok` tells the
// two apart.
Vector3 FloorPoint(const nlohmann::json& p, bool& ok) {
  ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
  return ok ? Vector3(p[0].get<float>(), 0, p[1].get<float>()) : Vector3();
}

// The function-local static is built on the first call and then shared by each character's
// Animator, so a change to the controller shows on all of them.
std::shared_ptr<engine::AnimatorController> BobAnimation() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("throw");
    ctl->AddTrigger("pick");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.2f);
    // First and last keys are equal, so the looping clip has no jump at the seam.
    idle->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                   {{0, Vector3::one()}, {0.6f, Vector3(1.03f, 0.97f, 1.03f)}, {1.2f, Vector3::one()}});
    base.AddState("Idle", idle, true);
    // Leans into the throw and straightens up.
    auto pitch = std::make_shared<engine::AnimationClip>("Throw", 0.5f);
    // Ends at zero rotation because Idle has no rotation curve of its own to straighten a leftover
    // tilt.
    pitch->AddCurve("", AnimatedProperty::LOCAL_ROTATION,
                    {{0, Vector3::zero()}, {0.15f, Vector3(-15, 0, 0)}, {0.3f, Vector3(25, 0, 0)}, {0.5f, Vector3::zero()}});
    base.AddState("Throw", pitch).AddExitTransition("Idle");
    // A little hop of joy at the catch.
    auto pick = std::make_shared<engine::AnimationClip>("Pick", 0.4f);
    // Zero is the body's resting place under its root. These are absolute local positions, so an
    // offset given to Body would be lost during the hop.
    pick->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3::zero()}, {0.2f, Vector3(0, 0.35f, 0)}, {0.4f, Vector3::zero()}});
    base.AddState("Pick", pick).AddExitTransition("Idle");
    // Any-state transitions let a throw or a catch cut into whichever clip is playing instead of
    // waiting for Idle.
    base.AddAnyStateTransition("Throw").When("throw");
    base.AddAnyStateTransition("Pick").When("pick");
    return ctl;
  }();
  return c;
}

std::shared_ptr<engine::AnimatorController> DoorAnimation() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("open");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    base.AddState("Closed", 1.0f, true);
    auto open = std::make_shared<engine::AnimationClip>("Open", 0.6f);
    open->AddCurve("", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3::zero()}, {0.6f, Vector3(0, -110, 0)}});
    // No exit transition, unlike Throw and Pick, so the door stays open once triggered.
    base.AddState("Open", open);
    base.AddAnyStateTransition("Open").When("open");
    return ctl;
  }();
  return c;
}

std::shared_ptr<engine::AnimatorController> TutorialAnimation() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("hide");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto swipe = std::make_shared<engine::AnimationClip>("Swipe", 1.4f);
    swipe->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                    {{0, Vector3(0, 0, 0)}, {0.35f, Vector3(-1.2f, 0, 0)}, {1.05f, Vector3(1.2f, 0, 0)}, {1.4f, Vector3(0, 0, 0)}});
    base.AddState("Swipe", swipe, true);
    auto hide = std::make_shared<engine::AnimationClip>("Hide", 0.2f);
    hide->AddCurve("", AnimatedProperty::LOCAL_SCALE, {{0, Vector3::one()}, {0.2f, Vector3::zero()}});
    // Has no way back to Swipe: after "hide" the hint rests at zero scale.
    base.AddState("Hide", hide);
    base.AddAnyStateTransition("Hide").When("hide");
    return ctl;
  }();
  return c;
}

// A relay character: a body, a head with a face on its front (+z) and a hand holding things.
GameObject* MakeBob(int index, Vector3 position, float yaw, Game& game) {
  GameObject* root = GameObject::Create("Bob" + std::to_string(index + 1));
  // MovingItem::OnTriggerEnter recognises a receiver by this tag, then looks for the BobItem from
  // the collider upwards, so collider and BobItem belong on this root.
  root->SetTag("Bob");
  root->transform->SetPosition(position);
  root->transform->SetEulerAngles({0, yaw, 0});
  auto* box = root->AddComponent<engine::BoxCollider>();
  // With its centre at y = 1 the box spans heights 0 to 2, which takes in the roll flying at 0.2.
  // It reaches 0.45 forward, so on a straight lane along z the roll's sphere of radius 0.28
  // touches it 0.73 before the character's centre, and the catch comes ahead of the path's end.
  box->SetSize({0.9f, 2.0f, 0.9f});
  box->SetCenter({0, 1.0f, 0});
  auto* bob = root->AddComponent<BobItem>();
  GameObject* body = GameObject::Create("Body", root->transform);
  const Color shirt = SHIRTS[index % 5];
  Shapes::MeshObject("Torso", engine::MeshFactory::Cylinder(0.34f, 1.1f, 20, 0.4f, true), engine::Material::Create(shirt),
                     {}, body->transform)
      ->transform->SetLocalPosition({0, 0.55f, 0});
  const auto skin = engine::Material::Create(Color::FromHex(0xF2C79B));
  Shapes::MeshObject("Head", engine::MeshFactory::Sphere(0.34f), skin, {}, body->transform)
      ->transform->SetLocalPosition({0, 1.42f, 0});
  GameObject* face = Shapes::EmojiObject("Face", FACES[index % 5], 0.44f, {}, body->transform);
  // 0.36 forward is just outside the head's radius of 0.34, otherwise the picture would sink into
  // the sphere.
  face->transform->SetLocalPosition({0, 1.42f, 0.36f});
  face->transform->SetLocalEulerAngles({0, 180, 0});  // a picture faces -z; the face looks forward
  // A child of the body, so the hand and what it holds follow the lean and the hop.
  GameObject* hand = GameObject::Create("Hand", body->transform);
  hand->transform->SetLocalPosition({0.42f, 0.85f, 0.2f});
  Shapes::MeshObject("Palm", engine::MeshFactory::Sphere(0.11f), skin, {}, hand->transform);
  bob->tfHand = hand->transform;
  // The Animator sits on the body rather than the root, so the clips leave the root's position and
  // its collider alone.
  game._listBobs.push_back(body->AddComponent<engine::Animator>(BobAnimation()));
  return root;
}

// The roll: white paper round a brown core, its axis upright.
GameObject* MakeRoll(engine::Transform* parent) {
  GameObject* roll = GameObject::Create("TP", parent);
  Shapes::MeshObject("Paper", engine::MeshFactory::Cylinder(0.26f, 0.36f, 24, -1, true),
                     engine::Material::Create(Palette::PORCELAIN), {}, roll->transform);
  // Slightly taller than the paper, 0.37 against 0.36, so the core's ends show instead of lying in
  // the same plane as the paper's.
  Shapes::MeshObject("Core", engine::MeshFactory::Cylinder(0.1f, 0.37f, 16), engine::Material::Create(Color::FromHex(0xA0714F)),
                     {}, roll->transform);
  return roll;
}

// The stall at the end of the line: two walls and a door on its hinge, a toilet behind it.
engine::Animator* MakeStall(Vector3 at) {
  const auto wall = engine::Material::Create(Color::FromHex(0x9DB4C0));
  // `at` is the middle of the doorway on the floor. The walls stand 0.9 to each side and run back
  // from it for 1.8.
  for (float side : {-1.0f, 1.0f})
    Shapes::MeshObject("StallWall", engine::MeshFactory::Box({0.12f, 2.4f, 1.8f}), wall, at + Vector3(side * 0.9f, 1.2f, 0.9f));
  Shapes::MeshObject("StallBack", engine::MeshFactory::Box({1.9f, 2.4f, 0.12f}), wall, at + Vector3(0, 1.2f, 1.8f));
  Shapes::EmojiObject("StallToilet", engine::Emoji::TOILET, 1.3f, at + Vector3(0, 0.65f, 1.3f));
  GameObject* hinge = GameObject::Create("DoorHinge");
  // The hinge stands at the inner face of one wall: 0.9 less half the wall's 0.12 is 0.84. The
  // door is 1.68 wide and shifted by half of that, so it fills the gap exactly and turning the
  // hinge swings it about its edge.
  hinge->transform->SetPosition(at + Vector3(-0.84f, 0, 0));
  GameObject* door = Shapes::MeshObject("Door", engine::MeshFactory::Box({1.68f, 2.2f, 0.08f}),
                                        engine::Material::Create(Color::FromHex(0x5B8DB8)), {}, hinge->transform);
  door->transform->SetLocalPosition({0.84f, 1.15f, 0});
  GameObject* sign = Shapes::EmojiObject("DoorSign", engine::Emoji::PAPER_ROLL, 0.6f, {}, hinge->transform);
  // Under the hinge so it swings with the door, and at -0.06 it clears the door's front face at
  // -0.04.
  sign->transform->SetLocalPosition({0.84f, 1.5f, -0.06f});
  return hinge->AddComponent<engine::Animator>(DoorAnimation());
}

}  // namespace

// Builds the chain of passes and never returns an empty list, which BuildLevel relies on when it
// takes passes.back() and passes[0]. A pass with an unusable receiver is replaced rather than
// dropped, so later passes keep their numbers.
std::vector<PassContent> ReadPasses(const LooGames::LevelTunables& tun, Vector3 start) {
  std::vector<PassContent> out;
  const nlohmann::json& raw = tun.Raw();
  Vector3 from = start;
  if (raw.contains("paths") && raw["paths"].is_array())
    for (const auto& p : raw["paths"]) {
      const size_t n = out.size() + 1;
      PassContent pass;
      bool ok = false;
      if (p.is_object() && p.contains("to")) pass.to = FloorPoint(p["to"], ok);
      // Measured from the previous receiver, not from the start. With the holder at (0, 0, 0), a
      // "to" of [0.5, 0.5] is only about 0.71 away and becomes (0, 0, 5); a distance of exactly 1
      // is accepted.
      if (!ok || (pass.to - from).magnitude() < 1.0f) {
        // A receiver on the holder (or nowhere) gives a throw with no way to reach anyone.
        tun.Reject("paths", "pass " + std::to_string(n) + " needs a \"to\" [x, z] at least 1 away from its holder; " +
                                std::to_string(static_cast<int>(DEFAULT_PASS)) + " further on instead");
        pass.to = from + Vector3(0, 0, DEFAULT_PASS);
      }
      // Obstacles are floor points in world space, not offsets from the holder, and they are kept
      // even when the receiver was replaced.
      if (p.is_object() && p.contains("obstacles") && p["obstacles"].is_array())
        for (const auto& o : p["obstacles"]) {
          bool good = false;
          const Vector3 at = FloorPoint(o, good);
          // An entry that isn't a pair of numbers is left out; the rest of the pass stands.
          if (good) pass.obstacles.push_back(at);
        }
      // Takes the point after any replacement, so the next pass is checked against where the
      // character will really stand. It has to be read before `pass` is moved into the list.
      from = pass.to;
      out.push_back(std::move(pass));
    }
  // Covers a missing "paths", one that isn't an array and an empty one alike.
  if (out.empty()) {
    tun.Reject("paths", "needs at least one pass (the relay has nobody to throw to); one clear pass instead");
    out.push_back({start + Vector3(0, 0, DEFAULT_PASS), {}});
  }
  return out;
}

// Creates the scene's objects and wires them to the Game. The Game component comes first because
// the helpers and loops below fill its lists and references as they go.
void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::Stage stage = LooGames::MakeStage(tun, {.fieldOfView = 58, .lightEuler = {55, -30, 0}, .lightIntensity = 0.8f});

  GameObject* gameGo = GameObject::Create("TPDeliveryGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->speed = tun.Float("bendSpeed", 5.0f);
  // Written as a negated comparison so that NaN is turned away too; `<= 0` would let it through.
  if (!(game->speed > 0)) {
    tun.Reject("bendSpeed", "must be above zero, or no drag bends the throw; 5 instead");
    game->speed = 5;
  }
  float flight = tun.Float("flightSpeed", 5.0f);
  if (!(flight > 0)) {
    tun.Reject("flightSpeed", "must be above zero, or the roll never arrives; 5 instead");
    flight = 5;
  }
  bool ok = false;
  // `ok` is not consulted here: a malformed start gives the same default Vector3 as a missing one.
  Vector3 start = tun.Raw().contains("start") ? FloorPoint(tun.Raw()["start"], ok) : Vector3();
  const std::vector<PassContent> passes = ReadPasses(tun, start);
  // One catch per pass: four characters make three passes, so the score to reach is 3.
  game->CompleteScore = static_cast<int>(passes.size());

  // The floor: a tiled corridor from behind the first holder to the stall.
  const float endZ = passes.back().to.z;
  // The 18 is 10 behind the start plus 8 beyond the last receiver, for a line running towards +z.
  // From z = 0 to 15 the length is 33 and the floor reaches from -10 to 23, enough to carry the
  // stall, whose back wall is 3 past the last receiver.
  const float length = endZ - start.z + 18;
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, tun.Colour("tile", Color::FromHex(0xDCE6EE)),
                                                                     Color::FromHex(0x9FB4C4)));
  // One texture repeat per 4 units both ways: the width of 14 gives 3.5. Change these along with
  // the floor's size or the tiles stretch.
  tiles->SetTextureScale("_MainTex", {3.5f, length / 4});
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({14, 0.2f, length}), tiles, {0, -0.1f, start.z - 10 + length / 2});

  // The characters: the first faces down the line, the others face the one throwing to them.
  MakeBob(0, start, 0, *game);
  for (size_t i = 0; i < passes.size(); ++i) MakeBob(static_cast<int>(i) + 1, passes[i].to, 180, *game);

  // A path per pass, holder to receiver, drawn as a bright lane on the floor.
  auto lane = engine::Material::Create(tun.Colour("lane", Color::FromHex(0xFFB703)));
  Vector3 from = start;
  int obstacleCount = 0;
  for (size_t i = 0; i < passes.size(); ++i) {
    GameObject* go = GameObject::Create("Path" + std::to_string(i + 1));
    auto* path = go->AddComponent<paths::PathCreator>();
    path->SetBezierPath(paths::BezierPath::Straight(from + Vector3(0, PATH_HEIGHT, 0), passes[i].to + Vector3(0, PATH_HEIGHT, 0)));
    paths::AddRoad(*path, lane, {0.45f, 1.0f, 0.0f});
    game->listPaths.push_back(path);
    for (const Vector3& at : passes[i].obstacles) {
      // The count runs on across passes, so object names stay unique. Half the box's height is
      // added to stand it on the floor.
      GameObject* o = Shapes::MeshObject("Obstacle" + std::to_string(++obstacleCount), engine::MeshFactory::Box(OBSTACLE_SIZE),
                                         engine::Material::Create(Color::FromHex(0xF28C28)), at + Vector3(0, OBSTACLE_SIZE.y / 2, 0));
      // Both the roll's contact check and the bot's planning find obstacles by this tag; the bot
      // also reads the collider's size.
      o->SetTag("Obstacle");
      o->AddComponent<engine::BoxCollider>()->SetSize(OBSTACLE_SIZE);
      Shapes::EmojiObject("Barrier", BARRIER, 1.1f, {}, o->transform)->transform->SetLocalPosition({0, 0.2f, -0.32f});
    }
    from = passes[i].to;
  }
  game->_portaAnim = MakeStall(passes.back().to + Vector3(0, 0, 1.2f));

  // The flying roll: a kinematic body that reports its contacts, the visible roll its child.
  GameObject* flyer = GameObject::Create("FlyingRoll");
  // Starts at the height UpdateGame holds during flight, so there is no vertical jump at the first
  // throw.
  flyer->transform->SetPosition({start.x, MovingItem::FLIGHT_HEIGHT, start.z});
  auto* body = flyer->AddComponent<engine::Rigidbody>();
  // MovingItem places the roll itself along the path, so physics must not move it until an
  // obstacle hit hands it over.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = flyer->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.28f);
  // As a trigger the roll passes through the holder's box at the start of a throw while its
  // contacts are still reported.
  sphere->SetTrigger(true);
  auto* mover = flyer->AddComponent<MovingItem>();
  mover->body = body;
  mover->speed = flight;
  game->movingItem = mover;
  game->_objTP = MakeRoll(flyer->transform)->transform;

  // The camera on a rig at the first holder: it swings round behind the line at the start, then
  // follows the roll.
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform->SetPosition(start);
  stage.camera->transform->SetParent(rig->transform, false);
  // Sits in front of the first holder looking back at them. Half a turn of the rig brings it to z
  // = -6 looking down the line, so rotating the rig alone gives the opening swing.
  stage.camera->transform->SetLocalPosition({0, 9.5f, 6.0f});
  stage.camera->transform->SetLocalEulerAngles({44, 180, 0});
  game->objRotate = rig->transform;
  auto* follow = rig->AddComponent<Brivolt::ObjectFollow>();
  follow->tfFlowObject = flyer->transform;
  // Off at first, so the follower doesn't pull the rig along during the swing.
  follow->isMoving = false;
  game->objectFollow = follow;

  // The hint: a finger swiping sideways over the first lane.
  GameObject* hint = GameObject::Create("Tutorial");
  hint->transform->SetPosition(Vector3::Lerp(start, passes[0].to, 0.35f) + Vector3(0, 1.6f, 0));
  hint->transform->SetEulerAngles({50, 0, 0});
  // The finger is a child of the hint because its clips write local position and scale; the hint's
  // own transform keeps the place and tilt over the lane.
  GameObject* finger = Shapes::EmojiObject("Finger", SWIPE_HAND, 0.9f, {}, hint->transform);
  game->animTutorial = finger->AddComponent<engine::Animator>(TutorialAnimation());

  // The whole screen as the throw's control: a press starts a fresh drag, sideways drags bend the
  // lane, the release throws.
  LooGames::SwipeSurface* pad = LooGames::SwipeSurface::Create();
  // Drags are measured in world units on the floor rather than pixels, the measure that
  // Game::speed scales into bend.
  pad->toWorld = [](engine::Vector2 screen) { return LooGames::SwipeSurface::PointOnPlane(screen, Vector3(0, 1, 0)); };
  // The callbacks hold a Ref and look the Game up on each event, so they do nothing once it is
  // gone.
  engine::Ref<Game> controller = game;
  // Clearing lasX and dragX keeps a new drag from being measured from where the last one ended.
  pad->onDown = [controller](Vector3) {
    if (Game* g = controller.Get()) g->OnResetPosition();
  };
  pad->onDrag = [controller](Vector3 p) {
    if (Game* g = controller.Get()) g->OnDrag(p.x);
  };
  pad->onUp = [controller](Vector3) {
    if (Game* g = controller.Get()) g->OnRelease();
  };
}

// Hands over callables rather than finished objects: the level is built from a scene name on
// demand, and each call of `bot` makes a fresh bot with no state from an earlier run.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "TPDeliveryGame";
  game.scenes = LooGames::NumberedScenes("TPDelivery_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<TPDeliveryBot>(); };
  return game;
}

}  // namespace TPDeliveryGame
