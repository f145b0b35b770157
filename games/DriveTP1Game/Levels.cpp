#include "games/DriveTP1Game/Levels.h"

#include <algorithm>

#include "framework/behaviours/Followers.h"
#include "games/DriveTP1Game/ActionItem.h"
#include "games/DriveTP1Game/DragSurface.h"
#include "games/DriveTP1Game/Game.h"
#include "games/DriveTP1Game/PathFollow.h"
#include "games/DriveTP1Game/ToiletPaper.h"
#include "games/DriveTP1Game/TrailMesh.h"
#include "games/DriveTP1Game/Zones.h"
#include "games/DriveTP1Game/bot/DriveTP1Bot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/PaperRoll.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"
#include "platform/paths/RoadMesh.h"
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
constexpr float MIN_CURVE_LENGTH = 40.0f;
constexpr float CURVE_END_ROOM = 16.0f;  // past the finish: the door and the toilet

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

// `x` is the piece's place along its parent's run axis (its local -x is forward).
void BuildPiece(const Piece& p, int index, engine::Transform* track, float x) {
  const std::string n = std::to_string(index);
  if (p.kind == "box") {
    CardboardBox("Box" + n, p.width, {x, 0.7f, p.l}, track);
  } else if (p.kind == "drop") {
    GameObject* go = CardboardBox("DropBox" + n, p.width, {x, 0.7f, p.l}, track);
    go->AddComponent<DropItem>();
  } else if (p.kind == "grow") {
    auto red = engine::Material::Create(Palette::WARNING_RED);
    GameObject* go = Solid("Pillar" + n, engine::MeshFactory::Cylinder(0.6f, 2.4f, 20), red, {x, 1.2f, p.l},
                           {1.2f, 2.4f, 1.2f}, track);
    Shapes::MeshObject("Cap", engine::MeshFactory::Cylinder(0.66f, 0.2f, 20), engine::Material::Create(Palette::WHITE),
                       {0, 1.15f, 0}, go->transform);
    auto* grow = go->AddComponent<GrowItem>();
    grow->newPos = 1.2f;
  } else if (p.kind == "switch") {
    // A bucket waits at the side and slides across when the roll comes near.
    auto blue = engine::Material::Create(Palette::WATER_BLUE);
    GameObject* bucket = Solid("Bucket" + n, engine::MeshFactory::Cylinder(0.75f, 1.5f, 20, 0.6f), blue,
                               {x, 0.75f, p.l}, {1.5f, 1.5f, 1.5f}, track);
    Shapes::MeshObject("Water", engine::MeshFactory::Cylinder(0.66f, 0.05f, 20),
                       engine::Material::Create(Color(0.6f, 0.85f, 1.0f)), {0, 0.7f, 0}, bucket->transform);
    GameObject* marker = GameObject::Create("Switch" + n, track);
    marker->transform->SetLocalPosition({x, 0.5f, p.l});
    auto* box = marker->AddComponent<engine::BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    box->SetTrigger(true);
    auto* sw = marker->AddComponent<SwichItem>();
    sw->objSwichItem = bucket->transform;
    sw->newX = p.to;
  } else if (p.kind == "ramp") {
    // A low yellow wedge: rolling over it makes the roll hop.
    GameObject* ramp = Shapes::MeshObject("JumpRamp" + n, engine::MeshFactory::Box({1.0f, 0.12f, p.width}),
                                          engine::Material::Create(Color(1.0f, 0.82f, 0.2f)), {x, 0.3f, p.l}, track,
                                          {0, 0, -12});
    ramp->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.6f, p.width});
    Shapes::EmojiObject("Arrow", "\xE2\xAC\x86\xEF\xB8\x8F", 0.8f, {0, 0.5f, 0}, ramp->transform)
        ->transform->SetLocalEulerAngles({0, -90, 0});
  } else {  // wall: low and across the whole track, only a hop from a ramp just before clears it
    auto brick = engine::Material::Create(Color::white(), Shapes::Tiles(64, 2, Color(0.8f, 0.36f, 0.25f),
                                                                         Color(0.92f, 0.88f, 0.82f)));
    brick->SetMainTextureScale({1, 2 * HALF_WIDTH / 0.8f});
    Solid("Wall" + n, engine::MeshFactory::Box({0.3f, 0.8f, 2 * HALF_WIDTH}), brick, {x, 0.4f, 0},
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

// The finish in a frame whose local -x runs forward, at `x` along it: a chequered line, then the
// stall door that swings open (closed across the track, open at (0, 0, 0)) and the toilet behind.
engine::Transform* BuildFinish(engine::Transform* frame, float x) {
  GameObject* finish = GameObject::Create("Finish", frame);
  finish->transform->SetLocalPosition({x, 0, 0});
  auto* zone = finish->AddComponent<engine::BoxCollider>();
  zone->SetSize({1.0f, 4, 2 * HALF_WIDTH});
  zone->SetCenter({0, 2, 0});
  zone->SetTrigger(true);
  finish->AddComponent<WinPos>();
  auto chequer = engine::Material::Create(Color::white(), Shapes::Tiles(64, 2, Color(0.1f, 0.1f, 0.12f), Color::white()));
  chequer->SetMainTextureScale({1, 2 * HALF_WIDTH});
  Shapes::MeshObject("FinishLine", engine::MeshFactory::Box({1.0f, 0.04f, 2 * HALF_WIDTH}), chequer, {0, 0.02f, 0},
                     finish->transform);

  const float door = x - 10;
  GameObject* hinge = GameObject::Create("DoorHinge", frame);
  hinge->transform->SetLocalPosition({door, 0, 2.2f});
  hinge->transform->SetLocalEulerAngles({0, -90, 0});
  auto stall = engine::Material::Create(Color(0.62f, 0.78f, 0.95f));
  Shapes::MeshObject("Door", engine::MeshFactory::Box({4.4f, 3.4f, 0.2f}), stall, {-2.2f, 1.7f, 0}, hinge->transform);
  Shapes::EmojiObject("Sign", engine::Emoji::TOILET, 1.2f, {-2.2f, 2.4f, -0.12f}, hinge->transform);
  for (float l : {-2.5f, 2.5f})
    Shapes::MeshObject("Post", engine::MeshFactory::Box({0.3f, 3.8f, 0.3f}), stall, {door, 1.9f, l}, frame);
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 3.0f, {door - 4, 1.5f, 0}, frame)
      ->transform->SetLocalEulerAngles({0, -90, 0});
  return hinge->transform;
}

// The curve of a curved track: [x, z] control points on the floor (anchor, control, control,
// anchor, ...), 3n + 1 of them. Nothing when the level has none; bad content is rejected.
bool ReadCurve(const LooGames::LevelTunables& tun, engine::paths::BezierPath& out) {
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains("curve")) return false;
  std::vector<Vector3> points;
  bool bad = !raw["curve"].is_array();
  if (!bad)
    for (const auto& p : raw["curve"]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        bad = true;
        break;
      }
      points.emplace_back(p[0].get<float>(), 0.0f, p[1].get<float>());
    }
  bad = bad || points.size() < 4 || (points.size() - 1) % 3 != 0;
  if (!bad) {
    out = engine::paths::BezierPath(points);
    bad = engine::paths::VertexPath(out, 0.5f).length() < MIN_CURVE_LENGTH;
  }
  if (bad) {
    tun.Reject("curve", "needs 3n + 1 [x, z] control points (4 at least) making a track of " +
                            std::to_string(static_cast<int>(MIN_CURVE_LENGTH)) + " units or more; a straight track instead");
    return false;
  }
  return true;
}

// A frame on the curve at distance d, turned like the straight track (local -x forward, z across).
engine::Transform* Slot(const engine::paths::VertexPath& path, float d, const std::string& name) {
  GameObject* slot = GameObject::Create(name);
  slot->transform->SetPositionAndRotation(path.GetPointAtDistance(d),
                                          path.GetRotationAtDistance(d) * engine::Quaternion::Euler(0, 90, 0));
  return slot->transform;
}

// The curved track: the tiled road along the path, its coloured edges, the ground far below.
void BuildCurvedTrack(const LooGames::LevelTunables& tun, engine::paths::PathCreator& creator) {
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, tun.Colour("floor", Color(0.75f, 0.84f, 0.92f)),
                                                                       tun.Colour("grout", Color(0.6f, 0.7f, 0.8f))));
  tiles->SetMainTextureScale({HALF_WIDTH, 1});
  engine::paths::AddRoad(creator, tiles, {2 * HALF_WIDTH, 0.5f, 0.0f});
  const engine::paths::VertexPath& path = creator.path();
  auto rail = engine::Material::Create(tun.Colour("accent", Palette::WATER_BLUE));
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vector3> edge;
    for (int i = 0; i < path.NumPoints(); ++i) {
      const Vector3 across = Vector3::Cross(path.up(), path.tangents()[i]).normalized();
      edge.push_back(path.points()[i] + across * (side * (HALF_WIDTH + 0.2f)));
    }
    auto mesh = std::make_shared<engine::Mesh>();
    engine::paths::BuildRoadMesh(engine::paths::VertexPath(edge), {0.4f, 1.0f, 0.3f}, *mesh);
    mesh->RecalculateBounds();
    Shapes::MeshObject("Rail", mesh, rail, {});
  }
  auto below = engine::Material::Create(tun.Colour("ground", Color(0.55f, 0.8f, 0.85f)));
  const Vector3 mid = path.GetPointAtDistance(path.length() * 0.5f);
  Shapes::MeshObject("Ground", engine::MeshFactory::Box({300, 0.2f, 300}), below, {mid.x, -3, mid.z});
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  float length = Positive(tun, "length", 60.0f);

  GameObject* gameGo = GameObject::Create("DriveTP1Game");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->speed = Positive(tun, "speed", 1.0f);
  game->rotateSpeed = tun.Float("rotateSpeed", 10.0f);

  // A curved track: a path carries the roll's lane (its PathFollow) and the pieces sit in frames
  // along it. A straight track runs along its local -x, turned so the run goes away from the
  // camera (world +z) and steering (its local z) is the screen's left and right (world x).
  engine::paths::BezierPath curve;
  game->isCurve = ReadCurve(tun, curve);
  engine::Transform* lane = nullptr;
  PathFollow* follower = nullptr;
  if (game->isCurve) {
    GameObject* pathGo = GameObject::Create("TrackPath");
    auto* creator = pathGo->AddComponent<engine::paths::PathCreator>();
    creator->sampleStep = 0.25f;
    creator->SetBezierPath(curve);
    BuildCurvedTrack(tun, *creator);
    const engine::paths::VertexPath& path = creator->path();
    length = path.length() - CURVE_END_ROOM;
    const std::vector<Piece> pieces = ReadPieces(tun, length);
    for (size_t i = 0; i < pieces.size(); ++i)
      BuildPiece(pieces[i], static_cast<int>(i), Slot(path, pieces[i].d, "Slot" + std::to_string(i)), 0);
    game->objDoor = BuildFinish(Slot(path, length, "FinishSlot"), 0);
    GameObject* carrier = GameObject::Create("RollPath");
    follower = carrier->AddComponent<PathFollow>();
    follower->speed = game->speed;
    follower->isMoving = false;  // sets off with the run
    follower->SetPath(creator);
    follower->Place();
    GameObject* laneGo = GameObject::Create("Lane", carrier->transform);
    laneGo->transform->SetLocalEulerAngles({0, 90, 0});
    lane = laneGo->transform;
  } else {
    GameObject* trackGo = GameObject::Create("Track");
    trackGo->transform->SetLocalEulerAngles({0, 90, 0});
    lane = trackGo->transform;
    BuildTrack(tun, length, lane);
    const std::vector<Piece> pieces = ReadPieces(tun, length);
    for (size_t i = 0; i < pieces.size(); ++i) BuildPiece(pieces[i], static_cast<int>(i), lane, -pieces[i].d);
    game->objDoor = BuildFinish(lane, -length);
  }
  engine::Transform* track = lane;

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
  // On a curve it rides the path, turning with it.
  GameObject* rig = GameObject::Create("CameraRig", follower ? follower->transform : nullptr);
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
  follow->isFollowX = follower != nullptr;
  follow->tfFollower = follower ? follower->transform : rollGo->transform;
  game->objFollow = follow;

  GameObject* tut = GameObject::Create("Tutorial", rig->transform);
  tut->transform->SetLocalPosition({0, 1.6f, 2.2f});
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
  game.scenes = LooGames::NumberedScenes("DriveTP1_", 4);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<DriveTP1Bot>(); };
  return game;
}

}  // namespace DriveTP1Game
