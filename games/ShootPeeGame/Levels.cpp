/*
 * Builds a spray level from the scene's tunables. BuildLevel sets up the camera, light and wall,
 * replaces unusable target settings, then creates the Game, the items, the contact volume, the
 * face and the hose, and stores references to the last three in the Game. Layers and names matter
 * at run time: the spray layer is what the aiming ray can hit, and "score" in a name is what
 * WaterItem looks for. Describe gives the registry BuildLevel and a factory for the bot.
 */
#include "games/ShootPeeGame/Levels.h"

#include <algorithm>

#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/ShootPeeGame/Game.h"
#include "games/ShootPeeGame/HPBar.h"
#include "games/ShootPeeGame/Hose.h"
#include "games/ShootPeeGame/ScoreItem.h"
#include "games/ShootPeeGame/WaterItem.h"
#include "games/ShootPeeGame/bot/ShootPeeBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace ShootPeeGame {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// Where items may sit on the wall: inside the picture, clear of the heads-up bar and the hose.
constexpr float MAX_X = 2.6f, MAX_Y = 3.6f;
// The wall is 0.5 thick and centred on WALL_Z, so its front face is at 1.75 and item centres stand
// 0.25 nearer the camera, which looks from z = -10.
constexpr float ITEM_Z = 1.5f;  // items stand just in front of the wall
constexpr float WALL_Z = 2.0f;
constexpr float SPOT_START_Y = 0.0f;  // the contact volume waits where the aim starts

struct Placed {
  Vector2 at;
  std::string kind;
};

// An unknown kind falls through to the last return without a Reject, so a misspelt kind in the
// level data shows up as a poop.
const char* EmojiOf(const std::string& kind) {
  if (kind == "germ") return engine::Emoji::GERM;
  if (kind == "roll") return engine::Emoji::PAPER_ROLL;
  if (kind == "duck") return engine::Emoji::DUCK;
  if (kind == "soap") return engine::Emoji::SOAP;
  if (kind == "sponge") return "\xF0\x9F\xA7\xBD";
  if (kind == "toothbrush") return "\xF0\x9F\xAA\xA5";
  return engine::Emoji::POOP;
}

// [[x, y], ...] or [[x, y, "kind"], ...]; points off the wall are pulled onto it (rejected).
std::vector<Placed> ReadPlaces(const LooGames::LevelTunables& tun, const char* member, const std::string& kind) {
  std::vector<Placed> out;
  const nlohmann::json& raw = tun.Raw();
  // A missing member is allowed and gives an empty list without a report; BuildLevel decides
  // whether empty is acceptable, as it is for spared objects but not for targets.
  if (!raw.contains(member)) return out;
  if (!raw[member].is_array()) {
    tun.Reject(member, "must be a list of [x, y] points; none instead");
    return out;
  }
  for (const auto& p : raw[member]) {
    // One bad entry costs only itself; the loop goes on, so the result can be shorter than the
    // list in the data.
    if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
      tun.Reject(member, "an entry is not an [x, y] point; it is left out");
      continue;
    }
    Placed placed{{p[0].get<float>(), p[1].get<float>()}, kind};
    // The third element overrides the list's default kind for this entry only, and is ignored if
    // it is not a string.
    if (p.size() > 2 && p[2].is_string()) placed.kind = p[2].get<std::string>();
    // Each axis is clamped separately, so [3.0, -4.0] ends up at (2.6, -3.6) while [3.0, 1.0]
    // keeps its y.
    if (std::abs(placed.at.x) > MAX_X || std::abs(placed.at.y) > MAX_Y) {
      tun.Reject(member, "a point lies off the wall (|x| <= 2.6, |y| <= 3.6); it is pulled onto it");
      placed.at = {std::clamp(placed.at.x, -MAX_X, MAX_X), std::clamp(placed.at.y, -MAX_Y, MAX_Y)};
    }
    out.push_back(placed);
  }
  return out;
}

GameObject* Quad(const std::string& name, float w, float h, Color c, Vector3 pos, engine::Transform* parent) {
  return Shapes::MeshObject(name, engine::MeshFactory::Quad(w, h), engine::Material::CreateUnlit(c), pos, parent);
}

// A countdown bar over an item: a dark track and a fill that slides out as the time runs out.
HPBar* MakeBar(engine::Transform* parent, float height, float scale, Color fill) {
  GameObject* root = GameObject::Create("HPBar", parent);
  root->transform->SetLocalPosition({0, height, -0.15f});
  root->transform->SetLocalScale({scale, scale, scale});
  auto* bar = root->AddComponent<HPBar>();
  // The fill must be as wide as its travel, SmallX, so that it leaves the track exactly at zero.
  // At a fraction of 0.25, HPBar slides it by -1.9125 and shows a piece 0.6375 wide centred at
  // -0.956, whose left end is at -1.275, the track's own left end.
  const float w = bar->SmallX;
  // Frame, track and fill are stepped by 0.01 in z, the fill nearest the camera; at equal depth
  // they would compete for the same pixels.
  Quad("Frame", w + 0.2f, 0.58f, Palette::INK, {0, 0, 0.02f}, root->transform);
  Quad("Track", w, 0.38f, Color(0.35f, 0.37f, 0.45f), {0, 0, 0.01f}, root->transform);
  GameObject* moving = GameObject::Create("Moving", root->transform);
  bar->tfMoving = moving->transform;
  bar->fillPicture = Quad("Fill", w, 0.38f, fill, {0, 0, 0}, moving->transform)->transform;
  return bar;
}

Brivolt::Emoji* MakeFace(Vector3 at, float size) {
  GameObject* face = GameObject::Create("Face");
  face->transform->SetPosition(at);
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = renderer;
  // GOOD, SICK, ANGRY, SCARE, HAPPY
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, size, Palette::SUCCESS_GREEN));
  emoji->_listAngry = {Shapes::EmojiSprite(engine::Emoji::ANGRY, size, Palette::WARNING_RED),
                       Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", size, Palette::WARNING_RED)};
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x8D", size, Palette::SUCCESS_GREEN)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>();
  renderer->sprite = Shapes::EmojiSprite("\xF0\x9F\x99\x82", size, Palette::SUCCESS_GREEN);  // waiting
  return emoji;
}

// The parts form a chain, hose to hole to stream to jet, so turning the hose carries the stream
// along. The cylinders are turned 90 degrees about x to lie along z, the hose's forward axis.
Hose* MakeHose(const LooGames::LevelTunables& tun) {
  GameObject* hoseGo = GameObject::Create("Hose");
  hoseGo->transform->SetPosition({1.15f, -2.5f, -4.0f});
  auto* hose = hoseGo->AddComponent<Hose>();
  hose->waterSpeed = tun.Float("waterSpeed", 2.0f);
  hose->waterUVScale = tun.Float("waterUVScale", 1.5f);
  auto body = engine::Material::Create(tun.Colour("hoseColor", Palette::SUCCESS_GREEN));
  Shapes::MeshObject("Body", engine::MeshFactory::Cylinder(0.16f, 0.9f, 16), body, {0, 0, -0.2f}, hoseGo->transform,
                     {90, 0, 0});
  Shapes::MeshObject("Nozzle", engine::MeshFactory::Cylinder(0.09f, 0.4f, 16, 0.14f),
                     engine::Material::Create(Palette::COOL_GREY), {0, 0, 0.4f}, hoseGo->transform, {90, 0, 0});
  // The nozzle is 0.4 long and centred at 0.4, so its tip is at 0.6, where the hole and therefore
  // the stream begin.
  GameObject* holeGo = GameObject::Create("Hole", hoseGo->transform);
  holeGo->transform->SetLocalPosition({0, 0, 0.6f});
  hose->hole = holeGo->transform;
  GameObject* streamGo = GameObject::Create("Stream", holeGo->transform);
  const Color waterColor = tun.Colour("waterColor", Palette::WATER_BLUE);
  auto waterTex = engine::TextureFactory::Gradient(8, 64, waterColor, Color(0.8f, 0.93f, 1.0f), true);
  // Repeating lets texture coordinates beyond 1 wrap round, which a scrolling water picture needs.
  waterTex->wrap = engine::WrapMode::REPEAT;
  // The jet is one unit long and shifted by half of that, so it runs from 0 to 1 in the stream's
  // space and a z scale on the stream lengthens it away from the hole only.
  Shapes::MeshObject("Jet", engine::MeshFactory::Cylinder(0.07f, 1.0f, 12),
                     engine::Material::CreateUnlit(Color(1, 1, 1, 0.85f), waterTex), {0, 0, 0.5f}, streamGo->transform,
                     {90, 0, 0});
  streamGo->SetActive(false);
  hose->stream = streamGo;
  // The splash has no parent, so the hose's turning and the stream's stretching do not distort it;
  // like the stream, it starts hidden.
  GameObject* splashGo = GameObject::Create("Splash");
  auto* ps = splashGo->AddComponent<engine::ParticleSystem>();
  ps->startColor = Color(0.8f, 0.93f, 1.0f, 0.9f);
  ps->endColor = Color(1, 1, 1, 0);
  ps->startSpeed = 2.0f;
  ps->startSize = 0.16f;
  ps->rateOverTime = 50;
  ps->startLifetime = 0.4f;
  ps->coneAngle = 70;
  ps->gravityModifier = 0.4f;
  splashGo->SetActive(false);
  hose->splash = splashGo;
  return hose;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 52;
  cam->backgroundColor = tun.Colour("background", Palette::SKY_TEAL);
  GameObject* lightGo = GameObject::Create("Directional Light");
  lightGo->transform->SetEulerAngles({35, -25, 0});
  lightGo->AddComponent<engine::Light>()->intensity = 0.95f;
  engine::RenderSettings::ambientLight = Color(0.5f, 0.52f, 0.56f);

  // The wall the stream lands on.
  auto tiles = engine::Material::Create(
      Color::white(),
      Shapes::Tiles(128, 4, tun.Colour("tileColor", Palette::PORCELAIN), tun.Colour("groutColor", Palette::COOL_GREY)));
  tiles->SetTextureScale("_MainTex", {5, 7});
  GameObject* wall = Shapes::MeshObject("Wall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, WALL_Z});
  // The aiming ray needs both the spray layer and the collider to land here. The collider repeats
  // the mesh's size, so the stream ends on the visible surface.
  wall->SetLayer(Game::SPRAY_LAYER);
  wall->AddComponent<engine::BoxCollider>()->SetSize({14, 20, 0.5f});
  // The toilet the sprayed targets drop into.
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 1.7f, {0, -4.0f, -0.4f});

  const float size = tun.Float("itemSize", 1.1f);
  float radius = tun.Float("contactRadius", 0.35f);
  // The radius sizes the trigger, the wet disc and, through the trigger, the bot's clearance, so
  // zero or less is replaced before any of them is made.
  if (radius <= 0) {
    tun.Reject("contactRadius", "must be above zero; 0.35 instead");
    radius = 0.35f;
  }
  std::vector<Placed> targets = ReadPlaces(tun, "targets", tun.String("targetKind", "poop"));
  // This also catches a list whose entries were all left out as invalid. At least one target is
  // needed for the CompleteScore range below to hold a value.
  if (targets.empty()) {
    tun.Reject("targets", "needs at least one [x, y] point; one target at the top instead");
    targets.push_back({{0, 2.0f}, "poop"});
  }
  const std::vector<Placed> spared = ReadPlaces(tun, "spared", "roll");

  GameObject* gameGo = GameObject::Create("ShootPeeGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->_mainCamera = cam;
  // The targets are read before this because their count is both the default and the upper limit.
  // With three targets, 0 or 5 becomes 3, while 2 stands and lets the level be won with one target
  // left.
  game->CompleteScore = tun.Int("CompleteScore", static_cast<int>(targets.size()));
  if (game->CompleteScore < 1 || game->CompleteScore > static_cast<int>(targets.size())) {
    tun.Reject("CompleteScore", "must lie between 1 and the number of targets; the number of targets instead");
    game->CompleteScore = static_cast<int>(targets.size());
  }

  // Targets and spared objects share one root at the origin: a sprayed target flies to its
  // local correctPos, which is the toilet.
  GameObject* itemsRoot = GameObject::Create("Items");
  const float barScale = tun.Float("barScale", 0.4f);
  // Captures by reference, so it must be used only while BuildLevel's locals live. The "Score"
  // prefix is required: WaterItem ignores objects without it.
  auto place = [&](const Placed& p, bool good, int index) {
    const std::string name = std::string(good ? "ScoreSpared" : "ScoreTarget") + std::to_string(index);
    GameObject* go = Shapes::EmojiObject(name, EmojiOf(p.kind), size, {p.at.x, p.at.y, ITEM_Z}, itemsRoot->transform);
    // Sharing the wall's layer lets the ray stop on the item itself, which draws the contact
    // volume to the item's surface instead of the wall behind it.
    go->SetLayer(Game::SPRAY_LAYER);
    go->AddComponent<engine::SphereCollider>()->SetRadius(size * 0.45f);
    auto* item = go->AddComponent<ScoreItem>();
    item->isGoodStuff = good;
    // The bar is a child of the item and follows it; at the default size of 1.1 it sits 0.748
    // above the centre. Red marks an object to spare, green a target.
    item->_hpBar = MakeBar(go->transform, size * 0.68f, barScale, good ? Palette::WARNING_RED : Palette::SUCCESS_GREEN);
    if (good) {
      // Hidden until ScoreItem::Decide shows it. As a child it appears wherever the spared object
      // stands.
      GameObject* boom = Shapes::EmojiObject("Explode", "\xF0\x9F\x92\xA5", size * 1.5f, {0, 0, -0.3f}, go->transform);
      boom->SetActive(false);
      item->explode = boom;
    }
  };
  for (size_t i = 0; i < targets.size(); ++i) place(targets[i], false, static_cast<int>(i + 1));
  for (size_t i = 0; i < spared.size(); ++i) place(spared[i], true, static_cast<int>(i + 1));

  // The contact volume that follows where the stream lands, with a wet spot to show it.
  GameObject* spot = GameObject::Create("WaterSpot");
  // At z = 1.7 the volume starts just in front of the wall's face at 1.75, and stays there until
  // the first ray hit.
  spot->transform->SetPosition({0, SPOT_START_Y, WALL_Z - 0.3f});
  auto* trigger = spot->AddComponent<engine::SphereCollider>();
  trigger->SetRadius(radius);
  // A trigger overlaps items without pushing them, and the kinematic body leaves its movement to
  // Game::Steer.
  trigger->SetTrigger(true);
  spot->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  spot->AddComponent<WaterItem>();
  auto wet = engine::Material::CreateUnlit(Color(0.25f, 0.6f, 0.95f, 0.45f));
  // The disc uses the trigger's radius, so the wet spot shows the real reach. Its axis is the
  // spot's up direction, which Steer turns towards the surface normal, laying the disc flat on
  // what was hit.
  Shapes::MeshObject("Wet", engine::MeshFactory::Cylinder(radius, 0.02f, 24), wet, {0, 0.05f, 0}, spot->transform);
  game->movingItem = spot;

  game->_emoji = MakeFace({-1.9f, 3.7f, ITEM_Z}, 1.0f);
  game->hose = MakeHose(tun);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "ShootPeeGame";
  game.scenes = LooGames::NumberedScenes("ShootPee_", 3);
  game.build = BuildLevel;
  // Each call makes a new bot owned by the caller, so no route or press state carries over between
  // them.
  game.bot = [] { return std::make_unique<ShootPeeBot>(); };
  return game;
}

}  // namespace ShootPeeGame
