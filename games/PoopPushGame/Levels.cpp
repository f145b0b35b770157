/*
 * Turns a scene's tunables into a playable level. Describe gives the registry the scene names, the
 * builder, the bot and the template registration; BuildLevel reads the settings, reports unusable
 * ones through Reject, puts a workable value in their place and creates the objects. The order of
 * reading matters: speed and rollSpeed fix the smallest gap between walls, the gap decides where
 * walls may stand, and the finished wall list bounds completeScore and sets the lane's length.
 * Along the way Game is given its references to the walker, the ball's seat, the camera shake and
 * the tutorial hand.
 */
#include "games/PoopPushGame/Levels.h"

#include <algorithm>

#include "framework/behaviours/CameraShake.h"
#include "framework/events/GameViewChannels.h"
#include "games/PoopPushGame/Game.h"
#include "games/PoopPushGame/HoldSurface.h"
#include "games/PoopPushGame/LevelArt.h"
#include "games/PoopPushGame/MovingItem.h"
#include "games/PoopPushGame/WallItem.h"
#include "games/PoopPushGame/bot/PoopPushBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace PoopPushGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

const char* POINT_UP = "\xF0\x9F\x91\x86";  // backhand index pointing up
// Half the depth of the walker's trigger, which BuildLevel centres on the walker's origin.
// PoopPushBot.cpp keeps its own copy of this number, so change both together.
constexpr float WALKER_FRONT = 0.3f;        // from the walker's origin to the front of its trigger
constexpr float GAP_MARGIN = 1.2f;          // room to spare before a wall once a ball can be shot
constexpr int MAX_ROWS = 12;
constexpr int MAX_COLS = 12;

// Returns at least one wall, in order of rising z, because BuildLevel takes walls.back() as the
// farthest. Entries that cannot be read are dropped first, then bad brick counts are reset, and
// last the spacing of the whole list is checked.
std::vector<Art::WallSpec> ReadWalls(const LooGames::LevelTunables& tun, float minGap) {
  std::vector<Art::WallSpec> walls;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("walls") && raw["walls"].is_array())
    for (const auto& w : raw["walls"]) {
      // An entry without a numeric z is dropped with no message; the other members are optional
      // and fall back to defaults.
      if (!w.is_object() || !w.contains("z") || !w["z"].is_number()) continue;
      const LooGames::LevelTunables wall(w);  // members of the wrong kind read as their defaults
      Art::WallSpec s;
      s.z = wall.Float("z", s.z);
      s.rows = wall.Int("rows", s.rows);
      s.cols = wall.Int("cols", s.cols);
      s.duck = wall.Bool("duck", false);
      s.duckX = wall.Float("duckX", 0.0f);
      walls.push_back(s);
    }
  if (walls.empty()) {
    tun.Reject("walls", "needs at least one {\"z\": ..} wall, or nothing can be knocked down; one wall instead");
    // Standing 2 units beyond the nearest place allowed, this wall needs none of the checks below.
    walls.push_back({minGap + 2, 5, 6, false, 0});
    return walls;
  }
  for (size_t i = 0; i < walls.size(); ++i) {
    Art::WallSpec& s = walls[i];
    // Rows and columns are reset as a pair: 20 rows by 4 columns becomes 5 by 6, not 12 by 4.
    if (s.rows < 1 || s.rows > MAX_ROWS || s.cols < 1 || s.cols > MAX_COLS) {
      tun.Reject("walls", "wall " + std::to_string(i) + " needs 1.." + std::to_string(MAX_ROWS) + " rows and 1.." +
                              std::to_string(MAX_COLS) + " columns of bricks; 5 by 6 instead");
      s.rows = 5;
      s.cols = 6;
    }
  }
  // Each wall must leave the walk a ball needs to grow big enough to shoot, or it cannot be won.
  float from = 0;
  bool spaced = true;
  for (const Art::WallSpec& s : walls) {
    // The first wall is measured from 0, where the walker starts. A list out of order fails as
    // well: z 10 followed by z 6 gives a gap of -4.
    spaced = spaced && s.z - from >= minGap;
    from = s.z;
  }
  if (!spaced) {
    tun.Reject("walls", "each wall must stand at least " + std::to_string(minGap) +
                            " units past the last (the walk to grow a ball to shoot); spaced out instead");
    // Every wall is moved, not just the one too close, so the order in the list becomes the order
    // along the lane. With a minGap of 3 the walls land at 4, 8 and 12.
    for (size_t i = 0; i < walls.size(); ++i) walls[i].z = (minGap + 1) * static_cast<float>(i + 1);
  }
  return walls;
}

// Returns at least one material; WallItem::SetUp later picks one of them for a whole wall. A
// missing "bricks" key is normal and quietly gives two default colours, while a key that yields no
// usable colour is reported.
std::vector<engine::MaterialPtr> ReadMaterials(const LooGames::LevelTunables& tun) {
  std::vector<engine::MaterialPtr> out;
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains("bricks")) {
    for (unsigned hex : {0xB5523Bu, 0xC8643Fu}) out.push_back(engine::Material::Create(Color::FromHex(hex)));
    return out;
  }
  if (raw["bricks"].is_array())
    for (const auto& c : raw["bricks"]) {
      if (!c.is_string()) continue;
      // The string is wrapped in a small object so that LevelTunables can parse it. Clear is the
      // fallback, so alpha 0 marks text that gave no colour; a fully transparent colour is dropped
      // the same way.
      const Color colour = LooGames::LevelTunables(nlohmann::json{{"c", c}}).Colour("c", Color::clear());
      if (colour.a > 0) out.push_back(engine::Material::Create(colour));
    }
  if (out.empty()) {
    tun.Reject("bricks", "needs at least one \"#RRGGBB\" brick colour; brick red instead");
    out.push_back(engine::Material::Create(Color::FromHex(0xB5523B)));
  }
  return out;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const Art::Layers layers = Art::SetUpLayers();

  LooGames::StageOptions stage;
  // High behind the walker, looking down the lane: the ball in front and the walls ahead show.
  stage.cameraPosition = {0, 6.2f, -4.4f};
  stage.cameraEuler = {42, 0, 0};
  stage.fieldOfView = 56;
  stage.lightEuler = {45, -30, 0};
  LooGames::Stage made = LooGames::MakeStage(tun, stage);

  GameObject* gameGo = GameObject::Create("PoopPushGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->ballTemplate = Art::BALL_TEMPLATE;
  game->speed = tun.Float("speed", 1.0f);
  if (game->speed <= 0) {
    tun.Reject("speed", "must be above zero (the walker would never reach a wall); 1 instead");
    game->speed = 1.0f;
  }
  game->rollSpeed = tun.Float("rollSpeed", 0.5f);
  // Must be settled before growWalk is worked out below, which divides by it.
  if (game->rollSpeed <= 0) {
    tun.Reject("rollSpeed", "must be above zero (the ball would never grow big enough to shoot); 0.5 instead");
    game->rollSpeed = 0.5f;
  }
  float brickMass = tun.Float("brickMass", 1.0f);
  if (brickMass <= 0) {
    tun.Reject("brickMass", "must be above zero; 1 instead");
    brickMass = 1.0f;
  }
  float width = tun.Float("laneWidth", 3.2f);
  if (width < 1.5f) {
    tun.Reject("laneWidth", "must be at least 1.5 (the walker and the ball need the room); 3.2 instead");
    width = 3.2f;
  }
  // The walk that grows a fresh ball from scale 1 past the shooting size, plus the walker's reach.
  const float growWalk = game->speed * (Game::SHOOT_SCALE - 1) / game->rollSpeed;
  // A wall's z is its middle, so half a brick's depth is added to reach its near face. With speed
  // 1 and rollSpeed 0.5 the ball needs 2 units of walk per 1.0 of scale, and the other terms add
  // 0.3 + 0.225 + 1.2 = 1.725.
  const float minGap = growWalk + WALKER_FRONT + Art::BRICK_DEPTH * 0.5f + GAP_MARGIN;
  const std::vector<Art::WallSpec> walls = ReadWalls(tun, minGap);
  const std::vector<engine::MaterialPtr> materials = ReadMaterials(tun);
  game->CompleteScore = tun.Int("completeScore", static_cast<int>(walls.size()));
  if (game->CompleteScore < 1 || game->CompleteScore > static_cast<int>(walls.size())) {
    tun.Reject("completeScore", "must be 1 .. the number of walls, or the level could never be won; every wall instead");
    game->CompleteScore = static_cast<int>(walls.size());
  }

  // The ground and the tiled lane, running past the last wall.
  const float laneLength = walls.back().z + 14;
  // The ground's top lies at -0.55 + 0.5 = -0.05, just under the lane's top at 0, so the two
  // surfaces do not flicker through each other. It runs from z -20 to 20 past the lane's end.
  Shapes::MeshObject("Ground", engine::MeshFactory::Box({60, 1, laneLength + 40}),
                     engine::Material::Create(tun.Colour("ground", Color::FromHex(0x8CCB6E))),
                     {0, -0.55f, laneLength * 0.5f})
      ->AddComponent<engine::BoxCollider>()
      ->SetSize({60, 1, laneLength + 40});
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("tile", Palette::PORCELAIN), Palette::COOL_GREY));
  // One texture repeat covers about 1.6 units both ways, so the tiles keep their shape when the
  // lane's size changes; a width of 3.2 gives 2 repeats across.
  tiles->SetTextureScale("_MainTex", {width / 1.6f, laneLength / 1.6f});
  Shapes::MeshObject("Lane", engine::MeshFactory::Box({width + 0.4f, 0.2f, laneLength + 6}), tiles,
                     {0, -0.1f, laneLength * 0.5f - 3})
      ->AddComponent<engine::BoxCollider>()
      ->SetSize({width + 0.4f, 0.2f, laneLength + 6});

  // The walker: a root that moves, the figure with its trigger, and the seat of the ball in front.
  GameObject* walker = GameObject::Create("Walker");
  game->tfMoving = walker->transform;
  GameObject* bob = Art::Walker(walker->transform, tun.Colour("shirt", Color::FromHex(0xFF9F1C)));
  bob->SetLayer(layers.walker);
  auto* trigger = bob->AddComponent<engine::BoxCollider>();
  // With its centre at 0.9 the box spans heights 0.05 to 1.75, which keeps it clear of the lane's
  // surface at 0.
  trigger->SetSize({0.6f, 1.7f, 2 * WALKER_FRONT});
  trigger->SetCenter({0, 0.9f, 0});
  trigger->SetTrigger(true);
  auto* body = bob->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  bob->AddComponent<MovingItem>();
  game->_animBob = bob->GetComponent<engine::Animator>();
  GameObject* seat = GameObject::Create("BallSeat", walker->transform);
  // ScaleItem::Seat rests the ball's back on this point, so a held ball begins 0.2 ahead of the
  // trigger's front at 0.3, however big it grows.
  seat->transform->SetLocalPosition({0, 0, 0.5f});
  game->tfScale = seat->transform;

  // The camera rides behind the walker; the crack spot sits on its glass.
  if (engine::Camera* cam = made.camera) {
    // The camera keeps its world pose when parented; the walker is still at the origin, so the
    // stage's camera position becomes its offset. Without a camera _animCrack stays unset, and
    // WallItem::SendDuck then leaves the duck at its wall.
    cam->transform->SetParent(walker->transform, true);
    auto* shake = cam->gameObject->AddComponent<Brivolt::CameraShake>();
    shake->camTransform = cam->transform;
    shake->shakeAmount = 0.35f;
    shake->OnUpdatePosition();
    game->_cameraShake = shake;
    game->_animCrack = Art::CrackSpot(cam->transform)->GetComponent<engine::Animator>();
  }

  GameObject* tut = Shapes::EmojiObject("Tutorial", POINT_UP, 0.9f, {0.9f, 0.5f, 1.0f}, walker->transform);
  game->objTut = tut;

  for (size_t i = 0; i < walls.size(); ++i)
    Art::Wall("Wall" + std::to_string(i + 1), walls[i], width, materials, brickMass, layers.free);

  HoldSurface::Create(game);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "PoopPushGame";
  // A further level needs this count raised as well as its own tunables file.
  game.scenes = LooGames::NumberedScenes("Snowball_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<PoopPushBot>(); };
  game.registerTemplates = Art::RegisterTemplates;
  return game;
}

}  // namespace PoopPushGame
