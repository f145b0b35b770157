/*
 * Builds a cup level from its tunables and wires it to Game, which runs it. BuildLevel settles the
 * cups, the toilet and the floor width first, replacing unusable values through Reject, then
 * creates the scenery, the toilet, the cups and the swipe pad. Game finds the cups under tfLevels,
 * while PoopItem judges a contact by the other object's name, so names such as WinWater,
 * ToiletBowl and Floor are part of the rules. Describe hands the builder and the bot to the level
 * registry.
 */
#include "games/CupsGame/Levels.h"

#include <algorithm>

#include "framework/events/GameViewChannels.h"
#include "games/CupsGame/Game.h"
#include "games/CupsGame/PoopItem.h"
#include "games/CupsGame/RotateItems.h"
#include "games/CupsGame/bot/CupsBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/SwipeSurface.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace CupsGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr float WALL = 0.14f;
constexpr float POOP_RADIUS = 0.26f;
// Height of the floor's top face: its box is 1 high and centred 0.5 lower, so it spans -5.6 to
// -4.6.
constexpr float FLOOR_Y = -4.6f;
const char* ARROW_DOWN = "\xE2\xAC\x87";  // downwards arrow

GameObject* Box(const std::string& name, Vector3 size, Vector3 local, engine::MaterialPtr material,
                engine::Transform* parent) {
  GameObject* go = Shapes::MeshObject(name, engine::MeshFactory::Box(size), material, {}, parent);
  go->transform->SetLocalPosition(local);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

// An open box seen from the front: a bottom and two walls, opening upwards from `root`.
void OpenBox(const std::string& name, float width, float height, engine::MaterialPtr material,
             engine::Transform* root) {
  // The walls stand inside the given width: at 1.2 their centres are at -0.53 and 0.53 and their
  // outer faces at -0.6 and 0.6. The prefix goes into each part's name, so touching any part of
  // ToiletBowl passes PoopItem's toilet test.
  Box(name + "Bottom", {width, WALL, 1.0f}, {0, WALL * 0.5f, 0}, material, root);
  Box(name + "Left", {WALL, height, 1.0f}, {-(width - WALL) * 0.5f, height * 0.5f, 0}, material, root);
  Box(name + "Right", {WALL, height, 1.0f}, {(width - WALL) * 0.5f, height * 0.5f, 0}, material, root);
}

// An entry that is not a pair of numbers is dropped without a Reject and later ones move up: if
// the second of three is bad, the third gets index 1. A missing key or a value that is not an
// array gives an empty list.
std::vector<Vector3> ReadPoints(const LooGames::LevelTunables& tun, const char* key) {
  std::vector<Vector3> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains(key) && raw[key].is_array())
    for (const auto& p : raw[key])
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        out.emplace_back(p[0].get<float>(), p[1].get<float>(), 0.0f);
  return out;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::MakeStage(tun);

  GameObject* gameGo = GameObject::Create("CupsGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  // OnWillWin adds exactly one point and can do so only once.
  game->CompleteScore = 1;
  const float gravity = tun.Float("gravity", -100.0f);
  // Zero is refused as well as an upward pull; newGravity then keeps its initial -100.
  if (gravity >= 0) {
    tun.Reject("gravity", "must pull down (below zero), or the poop never falls; -100 instead");
  } else {
    game->newGravity = {0, gravity, 0};
  }

  std::vector<Vector3> cups = ReadPoints(tun, "cups");
  if (cups.empty()) {
    tun.Reject("cups", "needs at least one [x, y] cup; one above the toilet instead");
    cups.emplace_back(0.8f, 1.0f, 0.0f);
  }
  int poopCup = tun.Int("poopCup", 0);
  // Checked after the cup list is final, because the index counts only the cups that were kept.
  // The list holds at least one by now, so 0 is a valid fallback.
  if (poopCup < 0 || poopCup >= static_cast<int>(cups.size())) {
    tun.Reject("poopCup", "must index one of the cups; the first instead");
    poopCup = 0;
  }
  float cupWidth = tun.Float("cupWidth", 1.2f);
  // The limit is 2 * (0.26 + 0.14) + 0.1 = 0.9: the poop's diameter, both walls and 0.1 of play.
  if (cupWidth < 2 * (POOP_RADIUS + WALL) + 0.1f) {
    tun.Reject("cupWidth", "too narrow to hold the poop; 1.2 instead");
    cupWidth = 1.2f;
  }
  // A height under 0.4 is raised to 0.4 without a Reject.
  const float cupHeight = std::max(0.4f, tun.Float("cupHeight", 0.7f));
  // The tunable is a bare pair, so it is wrapped as the only entry of a list, [1, -3] becoming
  // [[1, -3]], to reuse the checks in ReadPoints. A malformed pair leaves the list empty and takes
  // the fallback below.
  std::vector<Vector3> toilet;
  if (const nlohmann::json& raw = tun.Raw(); raw.contains("toilet") && raw["toilet"].is_array())
    toilet = ReadPoints(LooGames::LevelTunables(nlohmann::json{{"p", nlohmann::json::array({raw["toilet"]})}}), "p");
  if (toilet.size() != 1) {
    tun.Reject("toilet", "needs one [x, y] point; below the first cup instead");
    toilet.assign(1, Vector3(cups[0].x - 1.4f, -3.0f, 0));
  }
  // The catch-all below everything: a poop that misses must land somewhere, or the level never ends.
  float floorWidth = tun.Float("floorWidth", 30.0f);
  if (floorWidth < 12) {
    tun.Reject("floorWidth", "must span the whole screen and more (a miss has to land); 30 instead");
    floorWidth = 30;
  }

  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("tile", Palette::PORCELAIN), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {5, 7});
  Shapes::MeshObject("BackWall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 3});
  GameObject* floor = Shapes::MeshObject("Floor", engine::MeshFactory::Box({floorWidth, 1, 6}),
                                         engine::Material::Create(tun.Colour("floor", Color(0.55f, 0.42f, 0.32f))),
                                         {0, FLOOR_Y - 0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({floorWidth, 1, 6});

  // The toilet: an open bowl (its walls splash) with the target inside.
  const float bowlWidth = tun.Float("bowlWidth", 1.8f);
  GameObject* bowl = GameObject::Create("ToiletBowl");
  bowl->transform->SetPosition(toilet[0]);
  OpenBox("ToiletBowl", bowlWidth, 0.9f, engine::Material::Create(Palette::PORCELAIN), bowl->transform);
  // The picture stands in front of the bowl: a poop that drops in disappears into the toilet.
  Shapes::EmojiObject("ToiletPicture", engine::Emoji::TOILET, 2.8f, toilet[0] + Vector3(0, 0.55f, -0.7f));
  GameObject* target = GameObject::Create("WinWater", bowl->transform);
  target->transform->SetLocalPosition({0, 0.4f, 0});
  auto* zone = target->AddComponent<engine::BoxCollider>();
  // Kept clear of the bowl's own parts: at bowlWidth 1.8 the zone is 1.47 wide in a gap of 1.52,
  // and it reaches from 0.15 to 0.65 above the base, over the bottom's top face at 0.14 and under
  // the rim at 0.9.
  zone->SetSize({bowlWidth - 2 * WALL - 0.05f, 0.5f, 1.0f});
  // As a trigger it lets the poop sink in and reports through OnTriggerEnter instead of stopping
  // it.
  zone->SetTrigger(true);
  Shapes::MeshObject("Water", engine::MeshFactory::Box({bowlWidth - 2 * WALL, 0.3f, 0.9f}),
                     engine::Material::Create(Palette::WATER_BLUE), {0, 0.3f, 0}, bowl->transform)
      ->transform->SetLocalPosition({0, 0.3f, 0});

  // The cups under one root, each turning about its own base.
  GameObject* levels = GameObject::Create("Levels");
  // Game::Start gathers the RotateItems from beneath this root, so the cups must be its
  // descendants.
  game->tfLevels = levels->transform;
  auto cupMaterial = engine::Material::Create(tun.Colour("cup", Color(0.95f, 0.6f, 0.25f)));
  for (size_t i = 0; i < cups.size(); ++i) {
    GameObject* cupGo = GameObject::Create("Cup" + std::to_string(i + 1), levels->transform);
    cupGo->transform->SetPosition(cups[i]);
    auto* body = cupGo->AddComponent<engine::Rigidbody>();
    // A kinematic body is moved by code and not by forces, so neither the strong gravity nor the
    // poop's weight shifts the cup.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    OpenBox("CupWall", cupWidth, cupHeight, cupMaterial, cupGo->transform);
    auto* cup = cupGo->AddComponent<RotateItems>();
    cup->_rid3d = body;
    cup->isHasPoop = static_cast<int>(i) == poopCup;
    GameObject* arrow = Shapes::EmojiObject("Arrow", ARROW_DOWN, 0.6f, {}, cupGo->transform);
    arrow->transform->SetLocalPosition({0, cupHeight + 0.5f, -0.2f});
    cup->objArrow = arrow;
    if (cup->isHasPoop) {
      // The poop is its own body (not under the cup's), starting just inside the cup.
      GameObject* poop = Shapes::EmojiObject("Poop", engine::Emoji::POOP, 0.7f, cups[i] + Vector3(0, 0.45f, 0));
      // The centre starts 0.45 above the cup's base, which puts the underside at 0.19, just over
      // the bottom's top face at 0.14.
      poop->AddComponent<engine::SphereCollider>()->SetRadius(POOP_RADIUS);
      auto* poopBody = poop->AddComponent<engine::Rigidbody>();
      // Leaves movement in x and y and rolling about z, so the poop cannot drift out through the
      // open front or back of a cup.
      poopBody->SetConstraints(engine::FREEZE_POSITION_Z | engine::FREEZE_ROTATION_X | engine::FREEZE_ROTATION_Y);
      poop->AddComponent<PoopItem>();
      // Game::BeginGame reaches the PoopItem through this reference to register it with the game.
      cup->objPoop = poop;
    }
  }

  // The whole screen as the cups' control: sideways drags tilt them, a release starts afresh.
  LooGames::SwipeSurface* pad = LooGames::SwipeSurface::Create();
  pad->toWorld = [](engine::Vector2 screen) { return LooGames::SwipeSurface::PointOnPlane(screen, Vector3(0, 0, 1)); };
  // The pad's callbacks hold a Ref and check it on each call, so a drag that arrives after the
  // controller is gone does nothing.
  engine::Ref<Game> controller = game;
  pad->onDrag = [controller](Vector3 p) {
    if (Game* g = controller.Get()) g->OnDrag(p.x);
  };
  pad->onUp = [controller](Vector3) {
    if (Game* g = controller.Get()) g->OnTouchUp();
  };
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "CupsGame";
  game.scenes = LooGames::NumberedScenes("Cups_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<CupsBot>(); };
  return game;
}

}  // namespace CupsGame
