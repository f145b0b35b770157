#include "games/DriveTP1Game/Levels.h"

#include <algorithm>

#include "framework/behaviours/Followers.h"
#include "games/DriveTP1Game/ActionItem.h"
#include "games/DriveTP1Game/DragSurface.h"
#include "games/DriveTP1Game/Game.h"
#include "games/DriveTP1Game/ToiletPaper.h"
#include "games/DriveTP1Game/TrailMesh.h"
#include "games/DriveTP1Game/Zones.h"
#include "games/DriveTP1Game/bot/DriveTP1Bot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/PaperRoll.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace DriveTP1Game {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr float ROLL_RADIUS = 0.65f;
constexpr float ROLL_LENGTH = 1.2f;
constexpr float HALF_WIDTH = 4.5f;  // the track's half width (steering stops at 3.5)

// One thing on the track: at distance d along it, lateral l (the track's local z).
struct Piece {
  std::string kind;  // box, drop, grow, switch, ramp, wall
  float d = 0;
  float l = 0;
  float width = 1.6f;
  float to = -2.0f;  // switch: the shifted object's new lateral place
};

const char* const KINDS[] = {"box", "drop", "grow", "switch", "ramp", "wall"};

bool KnownKind(const std::string& k) {
  return std::find(std::begin(KINDS), std::end(KINDS), k) != std::end(KINDS);
}

float Positive(const LooGames::LevelTunables& tun, const char* key, float fallback) {
  const float v = tun.Float(key, fallback);
  if (v > 0) return v;
  tun.Reject(key, "must be above 0; " + std::to_string(fallback) + " instead");
  return fallback;
}

std::vector<Piece> ReadPieces(const LooGames::LevelTunables& tun, float length) {
  std::vector<Piece> out;
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains("pieces")) return out;
  bool bad = !raw["pieces"].is_array();
  if (!bad)
    for (const auto& p : raw["pieces"]) {
      if (!p.is_object() || !p.contains("kind") || !p["kind"].is_string() || !KnownKind(p["kind"]) ||
          !p.contains("d") || !p["d"].is_number() || p["d"].get<float>() < 4 || p["d"].get<float>() >= length) {
        bad = true;
        break;
      }
      Piece piece;
      piece.kind = p["kind"].get<std::string>();
      piece.d = p["d"].get<float>();
      piece.l = std::clamp(p.value("l", 0.0f), -HALF_WIDTH, HALF_WIDTH);
      piece.width = std::clamp(p.value("width", 1.6f), 0.4f, 2 * HALF_WIDTH);
      piece.to = std::clamp(p.value("to", -2.0f), -HALF_WIDTH, HALF_WIDTH);
      out.push_back(piece);
    }
  if (bad) {
    tun.Reject("pieces",
               "needs {\"kind\", \"d\"} entries (kind box, drop, grow, switch, ramp or wall; d from 4 to before the "
               "finish); an empty track instead");
    out.clear();
  }
  return out;
}

GameObject* Solid(const std::string& name, std::shared_ptr<engine::Mesh> mesh, engine::MaterialPtr m, Vector3 local,
                  Vector3 size, engine::Transform* track) {
  GameObject* go = Shapes::MeshObject(name, std::move(mesh), std::move(m), local, track);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  go->SetTag("Obstacle");
  return go;
}

// A cardboard box of toilet-paper packs: brown, a tape stripe, a roll picture on its front.
GameObject* CardboardBox(const std::string& name, float width, Vector3 local, engine::Transform* track) {
  const Vector3 size(1.4f, 1.4f, width);
  GameObject* go = Solid(name, engine::MeshFactory::Box(size), engine::Material::Create(Color(0.76f, 0.56f, 0.34f)),
                         local, size, track);
  Shapes::MeshObject("Tape", engine::MeshFactory::Box({1.42f, 0.25f, width + 0.02f}),
                     engine::Material::Create(Color(0.93f, 0.82f, 0.6f)), {0, 0.35f, 0}, go->transform);
  // The picture faces the camera (the track's +x is backwards along the run).
  Shapes::EmojiObject("Label", engine::Emoji::PAPER_ROLL, 0.9f, {0.72f, 0, 0}, go->transform)
      ->transform->SetLocalEulerAngles({0, -90, 0});
  return go;
}

void BuildPiece(const Piece& p, int index, engine::Transform* track) {
  const std::string n = std::to_string(index);
  if (p.kind == "box") {
    CardboardBox("Box" + n, p.width, {-p.d, 0.7f, p.l}, track);
  } else if (p.kind == "drop") {
    GameObject* go = CardboardBox("DropBox" + n, p.width, {-p.d, 0.7f, p.l}, track);
    go->AddComponent<DropItem>();
  } else if (p.kind == "grow") {
    auto red = engine::Material::Create(Palette::WARNING_RED);
    GameObject* go = Solid("Pillar" + n, engine::MeshFactory::Cylinder(0.6f, 2.4f, 20), red, {-p.d, 1.2f, p.l},
                           {1.2f, 2.4f, 1.2f}, track);
    Shapes::MeshObject("Cap", engine::MeshFactory::Cylinder(0.66f, 0.2f, 20), engine::Material::Create(Palette::WHITE),
                       {0, 1.15f, 0}, go->transform);
    auto* grow = go->AddComponent<GrowItem>();
    grow->newPos = 1.2f;
  } else if (p.kind == "switch") {
    // A bucket waits at the side and slides across when the roll comes near.
    auto blue = engine::Material::Create(Palette::WATER_BLUE);
    GameObject* bucket = Solid("Bucket" + n, engine::MeshFactory::Cylinder(0.75f, 1.5f, 20, 0.6f), blue,
                               {-p.d, 0.75f, p.l}, {1.5f, 1.5f, 1.5f}, track);
    Shapes::MeshObject("Water", engine::MeshFactory::Cylinder(0.66f, 0.05f, 20),
                       engine::Material::Create(Color(0.6f, 0.85f, 1.0f)), {0, 0.7f, 0}, bucket->transform);
    GameObject* marker = GameObject::Create("Switch" + n, track);
    marker->transform->SetLocalPosition({-p.d, 0.5f, p.l});
    auto* box = marker->AddComponent<engine::BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    box->SetTrigger(true);
    auto* sw = marker->AddComponent<SwichItem>();
    sw->objSwichItem = bucket->transform;
    sw->newX = p.to;
  } else if (p.kind == "ramp") {
    // A low yellow wedge: rolling over it makes the roll hop.
    GameObject* ramp = Shapes::MeshObject("JumpRamp" + n, engine::MeshFactory::Box({1.0f, 0.12f, p.width}),
                                          engine::Material::Create(Color(1.0f, 0.82f, 0.2f)), {-p.d, 0.3f, p.l}, track,
                                          {0, 0, -12});
    ramp->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.6f, p.width});
    Shapes::EmojiObject("Arrow", "\xE2\xAC\x86\xEF\xB8\x8F", 0.8f, {0, 0.5f, 0}, ramp->transform)
        ->transform->SetLocalEulerAngles({0, -90, 0});
  } else {  // wall: low and across the whole track, only a hop from a ramp just before clears it
    auto brick = engine::Material::Create(Color::white(), Shapes::Tiles(64, 2, Color(0.8f, 0.36f, 0.25f),
                                                                         Color(0.92f, 0.88f, 0.82f)));
    brick->SetMainTextureScale({1, 2 * HALF_WIDTH / 0.8f});
    Solid("Wall" + n, engine::MeshFactory::Box({0.3f, 0.8f, 2 * HALF_WIDTH}), brick, {-p.d, 0.4f, 0},
          {0.3f, 0.8f, 2 * HALF_WIDTH}, track);
  }
}

void BuildTrack(const LooGames::LevelTunables& tun, float length, engine::Transform* track) {
  const float total = length + 30;
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, tun.Colour("floor", Color(0.75f, 0.84f, 0.92f)),
                                                                       tun.Colour("grout", Color(0.6f, 0.7f, 0.8f))));
  tiles->SetMainTextureScale({total / 2, HALF_WIDTH});
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({total, 0.2f, 2 * HALF_WIDTH}), tiles,
                     {-(total * 0.5f - 8), -0.1f, 0}, track);
  auto rail = engine::Material::Create(tun.Colour("accent", Palette::WATER_BLUE));
  for (float l : {-HALF_WIDTH - 0.2f, HALF_WIDTH + 0.2f})
    Shapes::MeshObject("Rail", engine::MeshFactory::Box({total, 0.6f, 0.4f}), rail, {-(total * 0.5f - 8), 0.2f, l},
                       track);
  auto below = engine::Material::Create(tun.Colour("ground", Color(0.55f, 0.8f, 0.85f)));
  Shapes::MeshObject("Ground", engine::MeshFactory::Box({total + 80, 0.2f, 80}), below, {-(total * 0.5f), -3, 0},
                     track);
}

// The finish: a chequered line, then the stall door that swings open and the toilet behind it.
engine::Transform* BuildFinish(float length, engine::Transform* track) {
  GameObject* finish = GameObject::Create("Finish", track);
  finish->transform->SetLocalPosition({-length, 0, 0});
  auto* zone = finish->AddComponent<engine::BoxCollider>();
  zone->SetSize({1.0f, 4, 2 * HALF_WIDTH});
  zone->SetCenter({0, 2, 0});
  zone->SetTrigger(true);
  finish->AddComponent<WinPos>();
  auto chequer = engine::Material::Create(Color::white(), Shapes::Tiles(64, 2, Color(0.1f, 0.1f, 0.12f), Color::white()));
  chequer->SetMainTextureScale({1, 2 * HALF_WIDTH});
  Shapes::MeshObject("FinishLine", engine::MeshFactory::Box({1.0f, 0.04f, 2 * HALF_WIDTH}), chequer, {0, 0.02f, 0},
                     finish->transform);

  // World-aligned door at the end: closed across the track, opened to (0, 0, 0).
  const Vector3 end = track->TransformPoint({-(length + 10), 0, 0});
  GameObject* hinge = GameObject::Create("DoorHinge");
  hinge->transform->SetPosition(end + Vector3(2.2f, 0, 0));
  hinge->transform->SetLocalEulerAngles({0, -90, 0});
  auto stall = engine::Material::Create(Color(0.62f, 0.78f, 0.95f));
  Shapes::MeshObject("Door", engine::MeshFactory::Box({0.2f, 3.4f, 4.4f}), stall, {0, 1.7f, 2.2f}, hinge->transform);
  Shapes::EmojiObject("Sign", engine::Emoji::TOILET, 1.2f, {-0.12f, 2.4f, 2.2f}, hinge->transform)
      ->transform->SetLocalEulerAngles({0, 90, 0});
  for (float x : {-2.5f, 2.5f})
    Shapes::MeshObject("Post", engine::MeshFactory::Box({0.3f, 3.8f, 0.3f}), stall, end + Vector3(x, 1.9f, 0));
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 3.0f, end + Vector3(0, 1.5f, 4));
  return hinge->transform;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const float length = Positive(tun, "length", 60.0f);

  GameObject* gameGo = GameObject::Create("DriveTP1Game");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->speed = Positive(tun, "speed", 1.0f);
  game->rotateSpeed = tun.Float("rotateSpeed", 10.0f);

  // The track runs along its local -x; turned so the run goes away from the camera (world +z)
  // and steering (its local z) is the screen's left and right (world x).
  GameObject* trackGo = GameObject::Create("Track");
  trackGo->transform->SetLocalEulerAngles({0, 90, 0});
  engine::Transform* track = trackGo->transform;
  BuildTrack(tun, length, track);
  const std::vector<Piece> pieces = ReadPieces(tun, length);
  for (size_t i = 0; i < pieces.size(); ++i) BuildPiece(pieces[i], static_cast<int>(i), track);
  game->objDoor = BuildFinish(length, track);

  // The roll (its name holds "win" for the finish), the visible part that hops, its contact volume.
  GameObject* rollGo = GameObject::Create("RollToWin", track);
  rollGo->transform->SetLocalPosition({0, 0, tun.Float("startLane", 0.0f)});
  auto* body = rollGo->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  GameObject* display = GameObject::Create("Display", rollGo->transform);
  auto* volume = display->AddComponent<engine::BoxCollider>();
  volume->SetSize({ROLL_RADIUS * 1.8f, ROLL_RADIUS * 1.8f, ROLL_LENGTH * 0.9f});
  volume->SetCenter({0, ROLL_RADIUS + 0.05f, 0});
  volume->SetTrigger(true);
  GameObject* axis = GameObject::Create("Axis", display->transform);
  axis->transform->SetLocalEulerAngles({0, 90, 0});  // the roll's axis across the track
  GameObject* spin = LooGames::PaperRollDisplay(axis->transform, ROLL_RADIUS, ROLL_LENGTH);
  spin->AddComponent<LooGames::RollSpin>()->radius = ROLL_RADIUS;
  auto* paper = rollGo->AddComponent<ToiletPaper>();
  paper->objDisplay = display->transform;
  game->tfToiletPaper = rollGo->transform;

  // The trail from the roll's two bottom edges, right first so the ribbon faces up; they stay on
  // the floor while the roll hops.
  GameObject* trailGo = GameObject::Create("Trail");
  auto* trail = trailGo->AddComponent<TrailMesh>();
  for (float l : {ROLL_LENGTH * 0.5f, -ROLL_LENGTH * 0.5f}) {
    GameObject* p = GameObject::Create("TrailEdge", rollGo->transform);
    p->transform->SetLocalPosition({0.1f, 0.03f, l});
    trail->childPoints.push_back(p->transform);
  }
  trail->tfMoving = rollGo->transform;
  trail->dtal = tun.Float("trailStep", 0.01f);
  trailGo->AddComponent<engine::MeshFilter>()->mesh = trail->trail().mesh();
  trailGo->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(LooGames::PaperTrailMaterial());
  paper->objTrail = trailGo->transform;

  // The camera rig follows the roll along the run (not sideways); it carries the zone that sets
  // obstacles off ahead of the roll and the clean-up zone behind it.
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform->SetPosition(rollGo->transform->position());
  auto* rigBody = rig->AddComponent<engine::Rigidbody>();
  rigBody->SetKinematic(true);
  rigBody->SetUseGravity(false);
  LooGames::StageOptions stage;
  stage.fieldOfView = 62;
  stage.lightEuler = {55, -35, 0};
  stage.lightIntensity = 0.85f;
  engine::Camera* cam = LooGames::MakeStage(tun, stage).camera;
  cam->transform->SetParent(rig->transform, false);
  // Behind, above and a little to the right, so the roll's end and the track's width both show.
  cam->transform->SetLocalPosition({1.0f, 8.5f, -9.5f});
  cam->transform->SetLocalEulerAngles({38, -4, 0});
  cam->farClipPlane = 200;
  const float ahead = tun.Float("triggerAhead", 9.0f);
  GameObject* activator = GameObject::Create("ActiveZone", rig->transform);
  activator->transform->SetLocalPosition({0, 2, ahead});
  auto* activeBox = activator->AddComponent<engine::BoxCollider>();
  activeBox->SetSize({2 * HALF_WIDTH + 2, 12, 2});
  activeBox->SetTrigger(true);
  activator->AddComponent<ActiveItem>();
  GameObject* cleaner = GameObject::Create("DestroyZone", rig->transform);
  cleaner->transform->SetLocalPosition({0, 2, -8});
  auto* cleanBox = cleaner->AddComponent<engine::BoxCollider>();
  cleanBox->SetSize({2 * HALF_WIDTH + 2, 12, 2});
  cleanBox->SetTrigger(true);
  cleaner->AddComponent<DestroyPosition>();
  auto* follow = rig->AddComponent<Brivolt::FollowObject>();
  follow->isFollowX = false;
  follow->tfFollower = rollGo->transform;
  game->objFollow = follow;

  GameObject* tut = GameObject::Create("Tutorial");
  tut->transform->SetPosition({0, 1.6f, 2.2f});
  tut->transform->SetLocalEulerAngles({50, 0, 0});
  Shapes::EmojiObject("Hand", "\xF0\x9F\x91\x86", 1.4f, {0, 0, 0}, tut->transform, Palette::WHITE);
  Shapes::EmojiObject("Left", "\xE2\xAC\x85\xEF\xB8\x8F", 0.9f, {-1.4f, 0, 0}, tut->transform, Palette::WHITE);
  Shapes::EmojiObject("Right", "\xE2\x9E\xA1\xEF\xB8\x8F", 0.9f, {1.4f, 0, 0}, tut->transform, Palette::WHITE);
  game->objTutorial = tut;

  DragSurface::Create(game);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "DriveTP1Game";
  game.scenes = LooGames::NumberedScenes("DriveTP1_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<DriveTP1Bot>(); };
  return game;
}

}  // namespace DriveTP1Game
