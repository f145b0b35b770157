/*
 * Turns a level's tunables into a playable scene and describes the game to its host. BuildLevel
 * reads and checks the values first, then makes the stage, the course with its toilets, walls and
 * end zone, the rig with its stack, and last the tutorial and the drag area. Values that fail a
 * check are reported through Reject and replaced or left out. The Game component is created first
 * because later steps read its maxMove and hand it their transforms.
 */
#include "games/SurfGame/Levels.h"

#include "games/SurfGame/Character.h"
#include "games/SurfGame/Game.h"
#include "games/SurfGame/LevelArt.h"
#include "games/SurfGame/StackCamera.h"
#include "games/SurfGame/Wall.h"
#include "games/SurfGame/bot/SurfBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/UiBuilder.h"

namespace SurfGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// The rig's rest height in its parent, so that the fall's 2.15 lays the rider on the course.
constexpr float RIG_REST = 1.7f;
constexpr float AFTER_END = 300.0f;  // course beyond the end zone, for the drops

float Positive(const LooGames::LevelTunables& tun, const char* key, float fallback) {
  float v = tun.Float(key, fallback);
  // Written as a test for above 0, so a NaN also ends up at the fallback.
  if (v > 0) return v;
  tun.Reject(key, "must be above 0; " + std::to_string(fallback) + " instead");
  return fallback;
}

// Rows of numbers, each at least `size` long; a bad row rejects the member and is skipped.
std::vector<std::vector<float>> ReadRows(const LooGames::LevelTunables& tun, const char* key, size_t size) {
  std::vector<std::vector<float>> rows;
  const nlohmann::json& raw = tun.Raw();
  // A level without this list is fine: it gets no rows and no report.
  if (!raw.contains(key)) return rows;
  bool bad = !raw[key].is_array();
  if (!bad)
    for (const auto& r : raw[key]) {
      bool ok = r.is_array() && r.size() >= size;
      // Since ok is tested first, a row that is too short or no array is never indexed. Numbers
      // beyond the first `size` are ignored.
      for (size_t i = 0; ok && i < size; ++i) ok = r[i].is_number();
      if (!ok) {
        bad = true;
        continue;
      }
      std::vector<float> row;
      for (size_t i = 0; i < size; ++i) row.push_back(r[i].get<float>());
      rows.push_back(row);
    }
  if (bad) tun.Reject(key, "needs rows of " + std::to_string(size) + " numbers; the bad ones are left out");
  return rows;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);

  GameObject* gameGo = GameObject::Create("SurfGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->speed = Positive(tun, "speed", 40.0f);
  game->maxMove = Positive(tun, "maxMove", 6.0f);
  game->speedDrag = Positive(tun, "speedDrag", 0.015f);
  const float toiletHeight = Positive(tun, "toiletHeight", 3.2f);
  int startToilets = tun.Int("startToilets", 1);
  if (startToilets < 1) {
    tun.Reject("startToilets", "the rider needs at least one toilet to stand on; 1 instead");
    startToilets = 1;
  }
  // distance ahead, sideways place (as the player sees it)
  const auto toilets = ReadRows(tun, "toilets", 2);
  // sideways centre, distance ahead, width, height
  const auto walls = ReadRows(tun, "walls", 4);
  float endZone = tun.Float("endZone", 0.0f);
  if (endZone <= 0) {
    // Without an end the course would run on for ever.
    float last = 100.0f;
    // The 100 is the least the guess starts from: a level without toilets and walls ends at 160,
    // one whose last wall is at 250 ends at 310.
    for (const auto& t : toilets) last = std::max(last, t[1]);
    for (const auto& w : walls) last = std::max(last, w[1]);
    tun.Reject("endZone", "needs a distance above 0; 60 past the last toilet or wall instead");
    endZone = last + 60.0f;
  }
  // Room for the stack at both limits plus half a unit to each rail: with maxMove 6 the width is
  // 15, the toilet's edge reaches 7 and the rail starts at 7.5.
  const float width = game->maxMove * 2.0f + Art::TOILET_WIDTH + 1.0f;

  LooGames::StageOptions stage;
  // StackCamera's rest holds the same place; if only one of them changes, the camera drifts from
  // here to there.
  stage.cameraPosition = {0, 11, -17};
  stage.cameraEuler = {27, 0, 0};
  stage.fieldOfView = 60;
  stage.lightEuler = {45, -30, 0};
  stage.ambient = Color(0.55f, 0.56f, 0.6f);
  engine::Camera* cam = LooGames::MakeStage(tun, stage).camera;
  cam->farClipPlane = 400;

  // The course faces the camera: its local depth axis points back at it, so moving along it
  // streams everything toward the player. A place (x, d) as seen is the local (-x, 0, -d).
  GameObject* course = GameObject::Create("Course");
  course->transform->SetEulerAngles({0, 180, 0});
  game->tfMoving = course->transform;
  Art::BuildCourse(course->transform, width, endZone + AFTER_END, tun.Colour("floor", Palette::WATER_BLUE),
                   tun.Colour("rail", Palette::WHITE));
  for (size_t i = 0; i < toilets.size(); ++i) {
    GameObject* t = Art::BuildToilet("Goal" + std::to_string(i), course->transform, toiletHeight, true);
    t->SetTag("Goal");
    // The course's half turn undoes the signs: the row [3, 50] is placed at local (-3, 0, -50) and
    // starts out at world (3, 0, 50).
    t->transform->SetLocalPosition({-toilets[i][0], 0, -toilets[i][1]});
    // A second half turn cancels the course's, so the front of the bowl faces the camera.
    t->transform->SetLocalEulerAngles({0, 180, 0});
  }
  for (size_t i = 0; i < walls.size(); ++i) {
    // Width and height are held at 0.5 or more, so a zero or negative value can't give an empty or
    // inverted box.
    GameObject* w = Art::BuildWall("Wall" + std::to_string(i), course->transform, std::max(0.5f, walls[i][2]),
                                   std::max(0.5f, walls[i][3]));
    w->transform->SetLocalPosition({-walls[i][0], 0, -walls[i][1]});
  }
  Art::BuildEndZone(course->transform, width)->transform->SetLocalPosition({0, 0, -endZone});

  // The rig: a kinematic body whose colliders are the stack and the rider.
  GameObject* lane = GameObject::Create("Lane");
  // The lane's offset and the rig's cancel, so the rig starts at world height 0 while its local
  // height is 1.7.
  lane->transform->SetPosition({0, -RIG_REST, 0});
  GameObject* rig = GameObject::Create("Charactor", lane->transform);
  rig->transform->SetLocalPosition({0, RIG_REST, 0});
  auto* body = rig->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  game->tfCharactor = rig->transform;
  GameObject* stack = GameObject::Create("Toilets", rig->transform);
  auto* character = rig->AddComponent<Character>();
  character->toiletHeight = toiletHeight;
  character->tfToilet = stack->transform;
  character->objBob = Art::BuildRider(rig->transform, tun.Colour("shirt", Color(1.0f, 0.75f, 0.1f)))->transform;
  for (int i = 0; i < startToilets; ++i) {
    GameObject* t = Art::BuildToilet("Toilet", stack->transform, toiletHeight, false);
    t->SetTag("Player");
    character->AddBlock(t);
  }
  game->_char = character;
  cam->gameObject->AddComponent<StackCamera>()->character = character;

  // Hangs on the rig, so the hint follows it sideways.
  GameObject* tut = GameObject::Create("Tutorial", rig->transform);
  tut->transform->SetLocalPosition({0, 1.0f, -3.0f});
  Shapes::EmojiObject("Hand", "\xF0\x9F\x91\x86", 1.6f, {0, 0, 0}, tut->transform, Palette::WHITE);
  Shapes::EmojiObject("Left", "\xE2\xAC\x85\xEF\xB8\x8F", 1.1f, {-1.6f, 0.4f, 0}, tut->transform, Palette::WHITE);
  Shapes::EmojiObject("Right", "\xE2\x9E\xA1\xEF\xB8\x8F", 1.1f, {1.6f, 0.4f, 0}, tut->transform, Palette::WHITE);
  game->objTutorial = tut;

  PlayArea::Create(game);
}

// Only hands out the recipe: no level is built until BuildLevel is called with a scene name, and
// each call of the bot function makes a fresh bot.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "SurfGame";
  game.scenes = LooGames::NumberedScenes("Surf_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<SurfBot>(); };
  return game;
}

}  // namespace SurfGame
