/*
 * Builds a toilet-cleaning scene from its tunables in one pass: wall, item, hose, extras, then the
 * Game component. ItemMesh gives the item one of three shapes; the drawn mesh doubles as its
 * collider, and the dirt sits in a canvas on the same object, where the painter erases it. The
 * hose is assembled from nested objects whose offsets let the stream start at the nozzle and
 * stretch by scale alone. Game comes last because it takes references to the parts made before it.
 */
#include "games/CleanToiletGame/Levels.h"

#include <cmath>

#include "framework/behaviours/Emoji.h"
#include "framework/behaviours/SwipeMovers.h"
#include "framework/events/GameViewChannels.h"
#include "games/CleanToiletGame/Game.h"
#include "games/CleanToiletGame/Hose.h"
#include "games/CleanToiletGame/MousePainter.h"
#include "games/CleanToiletGame/MovingDuck.h"
#include "games/CleanToiletGame/bot/CleanToiletBot.h"
#include "games/common/LevelBot.h"
#include "games/common/LevelRegistry.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/MiniGame.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace CleanToiletGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

const char* const LEVELS[] = {"CleanToilet_1", "CleanToilet_2", "CleanToilet_3"};

enum class ItemKind { BOWL, SEAT, WALL };

// Any other text, a misspelling included, gives a bowl without a report.
ItemKind KindOf(const std::string& s) {
  if (s == "seat") return ItemKind::SEAT;
  if (s == "wall") return ItemKind::WALL;
  return ItemKind::BOWL;
}

// The cleaned surface: every texture cell faces the camera, so every cell can be reached.
std::shared_ptr<engine::Mesh> ItemMesh(ItemKind kind) {
  switch (kind) {
    case ItemKind::SEAT:
      // A ring seen from above: u runs round it, v from the inner to the outer rim.
      return Shapes::Grid(48, 6, [](float u, float v) {
        float a = -u * 2 * engine::Mathf::PI;  // clockwise keeps the faces towards the camera
        // Inner radius 1.35, outer 2.4. After the 0.92 and 1.15 scales the ring is about 4.42 wide
        // and 5.52 high.
        float r = 1.35f + v * 1.05f;
        // The sine is 0 at both rims and 1 midway, so the seat bulges 0.25 towards the camera
        // there. u 0 and u 1 fall on the same point, which closes the ring.
        return Vector3(std::cos(a) * r * 0.92f, std::sin(a) * r * 1.15f, -0.25f * std::sin(v * engine::Mathf::PI));
      });
    case ItemKind::WALL:
      return Shapes::Grid(10, 14, [](float u, float v) { return Vector3((u - 0.5f) * 4.6f, (v - 0.5f) * 6.4f, 0); });
    default:
      // The square of coordinates stretched over a disc, hollowed away from the camera.
      return Shapes::Grid(28, 28, [](float u, float v) {
        // The edge of the square lands on the rim of the disc. The corner (1, 1) gives dx = dy =
        // 0.707, so r2 = 1 and depth 0; the centre gives r2 = 0 and the full depth of 1.4. Cells
        // near the corners are squeezed, but none is lost.
        float x = 2 * u - 1, y = 2 * v - 1;
        float dx = x * std::sqrt(1 - y * y * 0.5f), dy = y * std::sqrt(1 - x * x * 0.5f);
        float r2 = dx * dx + dy * dy;
        return Vector3(dx * 2.2f, dy * 2.6f, 1.4f * (1 - r2));
      });
  }
}

engine::MaterialPtr Lit(Color c) { return engine::Material::Create(c); }

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const ItemKind kind = KindOf(tun.String("item", "bowl"));
  // These have to be the Item and Wall layers that Game masks its aim ray with, or the ray passes
  // through.
  const int itemLayer = LooGames::ItemLayer();
  const int wallLayer = LooGames::WallLayer();

  // White porcelain on white tiles: ambient plus light must stay near 1 or the rim melts into the
  // wall before the first touch dims the light.
  LooGames::StageOptions stageOptions;
  stageOptions.lightIntensity = tun.Float("lightIntensity", 0.62f);
  const LooGames::Stage stage = LooGames::MakeStage(tun, stageOptions);
  engine::Camera* cam = stage.camera;
  engine::Light* light = stage.light;

  // Surroundings: a tiled wall behind and a floor strip; the aiming ray stops on them.
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, Palette::PORCELAIN, Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {5, 7});
  GameObject* back = Shapes::MeshObject("BackWall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 4});
  back->SetLayer(wallLayer);
  // A hit here ends the stream at the wall; without one the stream would aim 50 units out.
  back->AddComponent<engine::BoxCollider>()->SetSize({14, 20, 0.5f});

  // The item and its dirt canvas.
  const Color glow = tun.Colour("glowColor", Color(0.75f, 0.85f, 0.25f, 0.0f));
  auto porcelain = Lit(Palette::PORCELAIN);
  if (kind == ItemKind::WALL) {
    porcelain = engine::Material::Create(Color::white(), Shapes::Tiles(128, 2, Palette::WHITE, Palette::COOL_GREY));
    porcelain->SetTextureScale("_MainTex", {3, 4});
  }
  // Alpha starts at 0, so the tunable's own alpha has no effect. Game keeps the rgb and drives the
  // alpha.
  porcelain->SetColor("_MixColor", Color(glow.r, glow.g, glow.b, 0));
  auto mesh = ItemMesh(kind);
  GameObject* itemGo = Shapes::MeshObject("Item", mesh, porcelain, {0, tun.Float("itemY", 0.3f), 0});
  itemGo->SetLayer(itemLayer);
  itemGo->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  auto* canvas = itemGo->AddComponent<engine::paint::PaintCanvas>();
  canvas->sourceTexture = Shapes::DirtMask(tun.Int("maskSize", 128), tun.Int("dirtSeed", 7),
                                           tun.Colour("dirtA", Color(0.45f, 0.36f, 0.22f)),
                                           tun.Colour("dirtB", Color(0.42f, 0.48f, 0.28f)));
  auto* painter = itemGo->AddComponent<MousePainter>();
  painter->brush.scale = tun.Float("brushScale", 0.12f);
  painter->brush.shape = tun.String("brushShape", "circle") == "soft" ? engine::paint::BrushShape::SOFT_CIRCLE
                                                                      : engine::paint::BrushShape::CIRCLE;
  painter->brush.color = Color(1, 1, 1, 1);
  painter->erase = true;  // the water washes the dirt off the mask
  painter->useMethodType = static_cast<MousePainter::UseMethodType>(tun.Int("useMethodType", 0));
  painter->_cam = cam;

  if (kind == ItemKind::BOWL) {
    // The bowl's rim and the tank above it; the rim stops the stream without being cleaned.
    GameObject* rim = Shapes::MeshObject("Rim", engine::MeshFactory::Torus(1.0f, 0.16f, 40, 12), Lit(Palette::WHITE),
                                         {0, 0.3f, -0.1f}, nullptr, {-90, 0, 0});
    // The bowl's half axes are 2.2 and 2.6, so a ring of 2.3 by 2.72 sits just outside it. The -90
    // turn lays the torus's z along the vertical, which is why the height is the third number.
    rim->transform->SetLocalScale({2.3f, 1, 2.72f});
    Shapes::MeshObject("Tank", engine::MeshFactory::Box({3.6f, 1.2f, 1.0f}), Lit(Palette::PORCELAIN), {0, 3.6f, 1.0f});
  } else if (kind == ItemKind::SEAT) {
    // Scaled to 1.19 by 1.5, the water fits inside the seat's opening of 1.24 by 1.55.
    Shapes::MeshObject("Water", engine::MeshFactory::Cylinder(1.25f, 0.1f, 32), Lit(Palette::WATER_BLUE),
                       {0, 0.3f, 0.6f}, nullptr, {-90, 0, 0})
        ->transform->SetLocalScale({0.95f, 1, 1.2f});
  }

  // The hose, low on the right, and its stream and splash.
  GameObject* hoseGo = GameObject::Create("Hose");
  hoseGo->transform->SetPosition({1.15f, -2.5f, -4.0f});
  auto* hose = hoseGo->AddComponent<Hose>();
  hose->waterSpeed = tun.Float("waterSpeed", 2.0f);
  hose->waterUVScale = tun.Float("waterUVScale", 1.5f);
  auto green = Lit(Palette::SUCCESS_GREEN);
  // Cylinders stand along y; the 90 degree turn points them along z, the way the hose faces.
  Shapes::MeshObject("Body", engine::MeshFactory::Cylinder(0.16f, 0.9f, 16), green, {0, 0, -0.2f}, hoseGo->transform,
                     {90, 0, 0});
  Shapes::MeshObject("Nozzle", engine::MeshFactory::Cylinder(0.09f, 0.4f, 16, 0.14f), Lit(Palette::COOL_GREY),
                     {0, 0, 0.4f}, hoseGo->transform, {90, 0, 0});
  GameObject* holeGo = GameObject::Create("Hole", hoseGo->transform);
  // The nozzle is centred at 0.4 and is 0.4 long, so 0.6 is its tip.
  holeGo->transform->SetLocalPosition({0, 0, 0.6f});
  hose->hole = holeGo->transform;
  // The jet is 1 long and centred at 0.5, so it runs from 0 to 1 along the stream's z. A z scale
  // of 5 on Stream then gives a jet 5 long that still starts at the hole.
  GameObject* streamGo = GameObject::Create("Stream", holeGo->transform);
  auto waterTex = engine::TextureFactory::Gradient(8, 64, Palette::WATER_BLUE, Color(0.75f, 0.9f, 1.0f), true);
  // The texture repeats and scrolls along the jet, so coordinates outside 0 to 1 have to wrap.
  waterTex->wrap = engine::WrapMode::REPEAT;
  auto water = engine::Material::CreateUnlit(Color(1, 1, 1, 0.85f), waterTex);
  Shapes::MeshObject("Jet", engine::MeshFactory::Cylinder(0.07f, 1.0f, 12), water, {0, 0, 0.5f}, streamGo->transform,
                     {90, 0, 0});
  streamGo->SetActive(false);
  hose->stream = streamGo;
  // A root object, not a child of the hose, so it does not turn or stretch with the stream.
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
  splashGo->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  // Trigger and kinematic: it can report overlaps, but pushes nothing and does not fall.
  splashGo->GetComponent<engine::SphereCollider>()->SetTrigger(true);
  splashGo->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  splashGo->SetActive(false);
  hose->splash = splashGo;

  // The win picture, shown in the victory sequence.
  GameObject* win = Shapes::EmojiObject("Win", engine::Emoji::STAR, 1.6f, {0, 3.2f, -1.0f});
  win->SetActive(false);

  // A display piece that spins until the level is won.
  GameObject* roll = Shapes::EmojiObject("PaperRoll", engine::Emoji::PAPER_ROLL, 1.1f, {-1.9f, 3.4f, -1.0f});
  auto* spin = roll->AddComponent<Brivolt::AutoRotate>();
  spin->speed = tun.Float("displaySpin", 60.0f);

  if (tun.Bool("duck", false)) {
    GameObject* duckGo = Shapes::EmojiObject("Duck", engine::Emoji::DUCK, 1.0f, {1.7f, -1.6f, -0.5f});
    duckGo->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    duckGo->GetComponent<engine::SphereCollider>()->SetTrigger(true);
    auto* duck = duckGo->AddComponent<MovingDuck>();
    GameObject* face = GameObject::Create("Face", duckGo->transform);
    face->transform->SetLocalPosition({0.0f, 0.8f, -0.1f});
    auto* faceRenderer = face->AddComponent<engine::SpriteRenderer>();
    auto* emoji = face->AddComponent<Brivolt::Emoji>();
    emoji->_sprireRender = faceRenderer;
    const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                           "\xF0\x9F\x98\x84"};
    for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, 0.6f, Palette::WARNING_RED));
    emoji->_listAngry = {Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 0.6f, Palette::WARNING_RED)};
    emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x8D", 0.6f, Palette::SUCCESS_GREEN)};
    emoji->_animEmoji = face->AddComponent<engine::Animator>();
    duck->_emoji = emoji;
  }

  GameObject* gameGo = GameObject::Create("CleanToiletGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  // Each of the 100 grid cells scores once, so the target cannot be more than 100; 60 asks for 60
  // percent of the cells.
  game->CompleteScore = tun.Int("CompleteScore", 60);
  game->mainLight = light;
  game->lightColorDark = tun.Colour("lightColorDark", Color(0.78f, 0.8f, 0.9f));
  game->lightIntensityDark = tun.Float("lightIntensityDark", 0.7f);
  // Min has to stay below max. At 0.5 a second the pulse from 0.05 to 0.4 takes 0.7 s each way.
  game->mixAlphaMin = tun.Float("mixAlphaMin", 0.05f);
  game->mixAlphaMax = tun.Float("mixAlphaMax", 0.4f);
  game->ScoreEvent = GameViewChannels::Score();  // the game view listens here
  game->_mainCamera = cam;
  game->item = itemGo;
  game->hose = hose;
  game->objWin = win;
  // EndGameWaitAnimation is left empty here, so Victory skips that step and its wait. Without a
  // cameraPos it runs about 0.5 + 1 + 0.15 = 1.65 s before the win.
  game->autoRotate = spin;
  // Anything but an array of three is passed over and cameraPos keeps its default. The entries
  // have to be numbers, as get<float> throws on a string.
  if (tun.Raw().contains("cameraPos") && tun.Raw()["cameraPos"].is_array() && tun.Raw()["cameraPos"].size() == 3) {
    const auto& p = tun.Raw()["cameraPos"];
    game->cameraPos = Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  }
}

// NumberedScenes makes CleanToilet_1 to CleanToilet_3; a new level needs the count raised. No
// templates are registered here, unlike in the catch-the-drops game.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "CleanToiletGame";
  game.scenes = LooGames::NumberedScenes("CleanToilet_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<CleanToiletBot>(); };
  return game;
}

}  // namespace CleanToiletGame
