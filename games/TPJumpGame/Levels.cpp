/*
 * Builds a playable level in code from a scene's tunables: track, obstacles, goal, roll, shadow,
 * trail, camera and tutorial hand. Values that fail a check here are reported through Reject and
 * replaced, so the level is still built. BuildLevel makes the game object inactive, builds the
 * parts and links them to it, then activates it and adds the tap surface. During play the shadow
 * copies the roll's floor position, and the camera rig and trail edges go with the shadow.
 */
#include "games/TPJumpGame/Levels.h"

#include <algorithm>

#include "framework/behaviours/Followers.h"
#include "games/TPJumpGame/EndLess.h"
#include "games/TPJumpGame/Game.h"
#include "games/TPJumpGame/TapSurface.h"
#include "games/TPJumpGame/ToiletPaperItem.h"
#include "games/TPJumpGame/TrailMesh.h"
#include "games/TPJumpGame/bot/TPJumpBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/PaperRoll.h"
#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace TPJumpGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// The contact box and the visible roll are both made from these; TPJumpBot measures with its own
// ROLL_HALF_DEPTH, so a change of radius has to be matched there.
constexpr float ROLL_RADIUS = 0.6f;
constexpr float ROLL_LENGTH = 1.2f;
constexpr float TRACK_WIDTH = 4.0f;

// kind holds a name from KINDS, such as "duck"; ReadObstacles lets no other through, and
// BuildObstacle relies on that.
struct Obstacle {
  float z;
  std::string kind;  // "wall", or the emoji of a thing on the floor
};

struct Kind {
  const char* name;
  const char* emoji;  // null: a low brick wall across the track
  float height;
  float width;
};

// Height and width are the full sizes of the contact box. FindKind sees a new row at once, but the
// message in ReadObstacles lists the names by hand.
const Kind KINDS[] = {
    {"duck", engine::Emoji::DUCK, 1.4f, 1.3f},
    {"plunger", engine::Emoji::PLUNGER, 1.9f, 1.1f},
    {"soap", engine::Emoji::SOAP, 1.1f, 1.3f},
    {"poop", engine::Emoji::POOP, 1.5f, 1.4f},
    {"wall", nullptr, 1.2f, TRACK_WIDTH},
};

const Kind* FindKind(const std::string& name) {
  for (const Kind& k : KINDS)
    if (name == k.name) return &k;
  return nullptr;
}

// Zero, negative and not-a-number values all fail the one test and give the fallback.
float Positive(const LooGames::LevelTunables& tun, const char* key, float fallback) {
  const float v = tun.Float(key, fallback);
  if (v > 0) return v;
  tun.Reject(key, "must be above 0; " + std::to_string(fallback) + " instead");
  return fallback;
}

// All or nothing: one bad entry drops the whole list, including entries already read. With the
// goal at 40, z 3 and 39.9 pass while 2.9 and 40 fail. A missing key just means no obstacles and
// is not reported.
std::vector<Obstacle> ReadObstacles(const LooGames::LevelTunables& tun, float goalZ) {
  std::vector<Obstacle> out;
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains("obstacles")) return out;
  bool bad = !raw["obstacles"].is_array();
  if (!bad)
    for (const auto& o : raw["obstacles"]) {
      // The order of these tests matters: operator[] on a const json needs the key to exist, and
      // get throws on a wrong type, so contains and the type checks come first.
      if (!o.is_object() || !o.contains("z") || !o["z"].is_number() || !o.contains("kind") || !o["kind"].is_string() ||
          !FindKind(o["kind"].get<std::string>()) || o["z"].get<float>() < 3.0f || o["z"].get<float>() >= goalZ) {
        bad = true;
        break;
      }
      out.push_back({o["z"].get<float>(), o["kind"].get<std::string>()});
    }
  if (bad) {
    tun.Reject("obstacles",
               "needs {\"z\", \"kind\"} entries, z from 3 to before the goal, kind duck, plunger, soap, poop or "
               "wall; no obstacles instead");
    out.clear();
  }
  return out;
}

std::shared_ptr<const engine::AnimatorController> RollingController() {
  // Built on the first call and shared by every later level; one full turn takes 0.6 seconds
  // whatever the level's speed.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto roll = std::make_shared<engine::AnimationClip>("Roll", 0.6f);
    roll->AddCurve("", engine::AnimatedProperty::LOCAL_ROTATION,
                   {{0.0f, Vector3(0, 0, 0)}, {0.3f, Vector3(180, 0, 0)}, {0.6f, Vector3(360, 0, 0)}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddLayer("Base").AddState("Roll", roll, true);
    return c;
  }();
  return controller;
}

// The roll's shadow on the floor; the camera rig follows it, so a hop shows as the roll rising.
class Shadow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> roll;
  engine::Ref<engine::Transform> disc;  // shrinks as the roll rises; the trail's edges stay as wide

 protected:
  void Update() override {
    engine::Transform* r = roll.Get();
    if (!r) return;
    const Vector3 p = r->position();
    transform->SetPosition({p.x, 0.015f, p.z});
    // At height 3 the disc is at 0.75; at the top of a hop, height 8, the sum gives 0.33 and the
    // clamp holds it at 0.35.
    const float s = std::clamp(1.0f - p.y / 12.0f, 0.35f, 1.0f);
    if (engine::Transform* d = disc.Get()) d->SetLocalScale({s, 1, s});
  }
};

// For a length of 60 the floor runs from z -6 to 54: some track behind the start and, as
// BuildLevel asks for goalZ + 20, 14 units beyond the goal. Its top lies at y 0, the height on
// which the obstacles stand.
void BuildTrack(const LooGames::LevelTunables& tun, float length) {
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 2, tun.Colour("floor", Color(0.75f, 0.84f, 0.92f)), tun.Colour("grout", Color(0.6f, 0.7f, 0.8f))));
  tiles->SetMainTextureScale({TRACK_WIDTH / 2, length / 2});
  GameObject* floor = Shapes::MeshObject("Floor", engine::MeshFactory::Box({TRACK_WIDTH, 0.2f, length}), tiles,
                                         {0, -0.1f, length * 0.5f - 6});
  floor->AddComponent<engine::BoxCollider>()->SetSize({TRACK_WIDTH, 0.2f, length});
  auto side = engine::Material::Create(tun.Colour("accent", Palette::WATER_BLUE));
  // Half the track plus half a rail's width, so the rails' inner faces meet the floor's edges at x
  // -2 and 2.
  for (float x : {-TRACK_WIDTH * 0.5f - 0.15f, TRACK_WIDTH * 0.5f + 0.15f})
    Shapes::MeshObject("Rail", engine::MeshFactory::Box({0.3f, 0.5f, length}), side, {x, 0.15f, length * 0.5f - 6});
  // The bathroom floor around the track, far below, so the track reads as a raised runway.
  auto below = engine::Material::Create(tun.Colour("ground", Color(0.55f, 0.8f, 0.85f)));
  Shapes::MeshObject("Ground", engine::MeshFactory::Box({60, 0.2f, length + 60}), below, {0, -3, length * 0.5f});
}

// Both shapes end up with a box from y 0 to the kind's height: the wall's object sits at half
// height, while a picture's object sits on the floor with its box raised. The name matters too, as
// ToiletPaperItem looks for "wall" in it.
void BuildObstacle(const Obstacle& o, int index) {
  const Kind& k = *FindKind(o.kind);
  GameObject* go = nullptr;
  if (!k.emoji) {
    auto brick = engine::Material::Create(Color::white(), Shapes::Tiles(64, 2, Color(0.8f, 0.36f, 0.25f), Color(0.92f, 0.88f, 0.82f)));
    brick->SetMainTextureScale({TRACK_WIDTH / 1.2f, 1});
    go = Shapes::MeshObject("Wall" + std::to_string(index), engine::MeshFactory::Box({k.width, k.height, 0.6f}), brick,
                            {0, k.height * 0.5f, o.z});
    go->AddComponent<engine::BoxCollider>()->SetSize({k.width, k.height, 0.6f});
  } else {
    go = GameObject::Create(std::string(k.name) + std::to_string(index));
    go->transform->SetPosition({0, 0, o.z});
    Shapes::EmojiObject("Picture", k.emoji, k.height * 1.1f, {0, k.height * 0.5f, 0}, go->transform, Palette::POOP_BROWN);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({k.width, k.height, 0.6f});
    box->SetCenter({0, k.height * 0.5f, 0});
  }
  // The roll's contact code and the bot both recognise obstacles by this tag.
  go->SetTag("Obstacle");
}

void BuildGoal(float goalZ) {
  GameObject* goal = GameObject::Create("Goal");
  goal->transform->SetPosition({0, 0, goalZ});
  goal->SetTag("Goal");
  auto* box = goal->AddComponent<engine::BoxCollider>();
  box->SetSize({TRACK_WIDTH, 3, 0.5f});
  box->SetCenter({0, 1.5f, 0});
  // A trigger, so the roll is reported but not stopped and can roll on through the line.
  box->SetTrigger(true);
  auto stripe = engine::Material::Create(Color::white(), Shapes::Tiles(64, 2, Color(0.1f, 0.1f, 0.12f), Color::white()));
  stripe->SetMainTextureScale({TRACK_WIDTH, 1});
  Shapes::MeshObject("FinishLine", engine::MeshFactory::Box({TRACK_WIDTH, 0.04f, 1.0f}), stripe, {0, 0.02f, 0},
                     goal->transform);
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 3.2f, {0, 1.7f, 2.5f}, goal->transform);
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);

  const float goalZ = Positive(tun, "goalZ", 40.0f);
  const bool endless = tun.Bool("endless", false);

  // Made inactive so the level's values are in place before its creation sets the gravity.
  GameObject* gameGo = GameObject::Create("TPJumpGame");
  gameGo->SetActive(false);
  Game* game = endless ? gameGo->AddComponent<EndLess>() : gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->speed = Positive(tun, "speed", 1.0f);
  game->scaleSpeed = tun.Float("scaleSpeed", 0.05f);
  // Zero is allowed and gives a roll that keeps its size.
  if (game->scaleSpeed < 0) {
    tun.Reject("scaleSpeed", "must not be negative; 0.05 instead");
    game->scaleSpeed = 0.05f;
  }
  const float gravity = tun.Float("gravity", -10.0f);
  if (gravity >= 0)
    tun.Reject("gravity", "must pull down (below zero), or a knocked roll never lands; -10 instead");
  else
    game->newGravity = {0, gravity, 0};

  BuildTrack(tun, goalZ + 20);
  const std::vector<Obstacle> obstacles = ReadObstacles(tun, goalZ);
  for (size_t i = 0; i < obstacles.size(); ++i) BuildObstacle(obstacles[i], static_cast<int>(i));
  BuildGoal(goalZ);

  // The roll: its body and contact volume, the visual that shrinks, the part that turns.
  GameObject* rollGo = GameObject::Create("ToiletPaper");
  auto* body = rollGo->AddComponent<engine::Rigidbody>();
  // Kinematic until an obstacle is hit, as UpdateGame and the hop tweens place the roll
  // themselves.
  body->SetKinematic(true);
  auto* contact = rollGo->AddComponent<engine::BoxCollider>();
  contact->SetSize({ROLL_LENGTH, ROLL_RADIUS * 2, ROLL_RADIUS * 2});
  // The box spans y 0.02 to 1.22, so a resting roll stays just clear of the floor's collider.
  contact->SetCenter({0, ROLL_RADIUS + 0.02f, 0});
  contact->SetTrigger(true);
  // Nested objects keep the motions apart: the root moves and tilts, Visual shrinks, the inner one
  // spins. The contact box sits on the root, so it stays full size while the roll gets thinner.
  GameObject* scaleGo = GameObject::Create("Visual", rollGo->transform);
  GameObject* spin = LooGames::PaperRollDisplay(scaleGo->transform, ROLL_RADIUS, ROLL_LENGTH);
  auto* rolling = spin->AddComponent<engine::Animator>(RollingController());
  auto* item = rollGo->AddComponent<ToiletPaperItem>();
  item->_rollingAnimation = rolling;
  item->contact = contact;
  // The animator was not yet linked when the item was added, so a stop made at that point found
  // nothing; this one holds the roll still until play starts.
  item->OnStopRolling(false);
  game->tfToiletPaper = rollGo->transform;
  game->tfScaleTP = scaleGo->transform;
  game->rollItem = item;

  // The roll's shadow on the floor; the camera rig follows it, and the paper is laid from it, so a
  // hop shows as the roll rising over the paper on the floor.
  auto shadowLook = engine::Material::Create(Color(0.2f, 0.25f, 0.3f));
  GameObject* shadow = GameObject::Create("Shadow");
  GameObject* disc =
      Shapes::MeshObject("Disc", engine::MeshFactory::Cylinder(0.6f, 0.01f, 20), shadowLook, {}, shadow->transform);
  auto* marker = shadow->AddComponent<Shadow>();
  marker->roll = rollGo->transform;
  marker->disc = disc->transform;

  // The trail: the roll's two bottom edges, right first so the ribbon faces up.
  GameObject* trailGo = GameObject::Create("Trail");
  auto* trail = trailGo->AddComponent<TrailMesh>();
  for (float x : {ROLL_LENGTH * 0.5f, -ROLL_LENGTH * 0.5f}) {
    GameObject* p = GameObject::Create("TrailEdge", shadow->transform);
    p->transform->SetLocalPosition({x, 0.03f, -0.1f});
    trail->childPoints.push_back(p->transform);
  }
  // Distance is measured on the roll itself although the edges ride the shadow, so height gained
  // in a hop counts towards dtal as well.
  trail->tfMoving = rollGo->transform;
  trail->dtal = tun.Float("trailStep", 0.001f);
  trailGo->AddComponent<engine::MeshFilter>()->mesh = trail->trail().mesh();
  trailGo->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(LooGames::PaperTrailMaterial());
  // Only the endless variant restarts its trail, so only it needs the link.
  if (auto* e = dynamic_cast<EndLess*>(game)) e->_trailMesh = trail;

  // The camera rides a rig that follows the roll's shadow, a little to the side so the roll's end shows.
  GameObject* rig = GameObject::Create("CameraRig");
  LooGames::StageOptions stage;
  stage.fieldOfView = 60;
  stage.lightEuler = {50, -30, 0};
  engine::Camera* cam = LooGames::MakeStage(tun, stage).camera;
  cam->transform->SetParent(rig->transform, false);
  // High and far enough back that a whole hop stays in view.
  cam->transform->SetLocalPosition({1.2f, tun.Float("cameraHeight", 9.0f), -13.0f});
  cam->transform->SetLocalEulerAngles({25, -5, 0});
  cam->farClipPlane = 200;
  auto* follow = rig->AddComponent<Brivolt::FollowObject>();
  follow->tfFollower = shadow->transform;
  game->objFollow = follow;

  GameObject* tut = GameObject::Create("Tutorial");
  tut->transform->SetPosition({0.9f, 2.6f, 0.5f});
  Shapes::EmojiObject("Hand", "\xF0\x9F\x91\x86", 1.4f, {0, 0, 0}, tut->transform, Palette::WHITE);
  game->objTutorial = tut;

  // Everything the game refers to is linked by now, so its first update finds a complete level.
  gameGo->SetActive(true);
  TapSurface::Create(game);
}

// Builds nothing itself: BuildLevel runs later with a scene name, and each call of the bot factory
// makes a fresh bot.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "TPJumpGame";
  game.scenes = LooGames::NumberedScenes("TPJump_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<TPJumpBot>(); };
  return game;
}

}  // namespace TPJumpGame
