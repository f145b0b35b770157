/*
 * Builds a crumb-picking scene from its JSON settings and describes the mini-game to the registry.
 * BuildLevel sets up camera, light and wall, reads the surfaces into SurfaceSpec values and has
 * BuildSurface turn each into scene objects. Depending on the mode, these go to the game as
 * spawners that are all in play, or to a manager as a sequence of hidden stencils. An unusable
 * shape, size, crumb name or mode is reported and replaced, so the level can still be built. The
 * crumb templates have to be registered before a surface asks for copies.
 */
#include "games/CrumbPickGame/Levels.h"

#include <algorithm>
#include <cmath>

#include "framework/events/GameViewChannels.h"
#include "games/CrumbPickGame/Game.h"
#include "games/CrumbPickGame/MousePainter.h"
#include "games/CrumbPickGame/Spawner.h"
#include "games/CrumbPickGame/StencilBehaviour.h"
#include "games/CrumbPickGame/StencilManager.h"
#include "games/CrumbPickGame/TouchPoint.h"
#include "games/CrumbPickGame/bot/CrumbPickBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/paint/PaintCanvas.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace CrumbPickGame {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

const char* const CRUMB = "CrumbPick/Crumb";
const char* const SPECK = "CrumbPick/Speck";
constexpr float MAX_X = 2.5f, MAX_Y = 3.8f;  // the surfaces' centres stay in the picture
constexpr int MAX_GRID = 16;                 // at most 17 x 17 crumbs on one surface

// One surface as read from the settings. The defaults stand in for missing keys and also form the
// single disc used when no surface is given; 6 x 6 cells have 7 x 7 vertices, so 49 crumbs.
struct SurfaceSpec {
  std::string shape = "disc";
  Vector2 at{0, 0};
  Vector2 size{3, 3};
  int cols = 6, rows = 6;
  Color clean = Palette::WHITE;
  Color base = Palette::PORCELAIN;
  float cleanPercentage = 11;
};

void BuildCrumb(GameObject& root, Color colour, float radius) {
  // PickAt ignores objects without this tag, so an untagged crumb could not be picked.
  root.SetTag(CrumbSurface::TOUCH_TAG);
  root.AddComponent<engine::MeshFilter>()->mesh = engine::MeshFactory::Sphere(radius, 8, false);
  root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(colour));
  // A radius of 0.12 gives a collider of 0.192.
  root.AddComponent<engine::SphereCollider>()->SetRadius(radius * 1.6f);  // a finger is bigger than a crumb
  root.AddComponent<TouchPoint>();
}

// A surface mesh in the XY plane facing the camera: every texture coordinate reachable.
std::shared_ptr<engine::Mesh> SurfaceMesh(const SurfaceSpec& s) {
  const float w = s.size.x, h = s.size.y;
  if (s.shape == "rect")
    return Shapes::Grid(s.cols, s.rows,
                        [w, h](float u, float v) { return Vector3((u - 0.5f) * w, (v - 0.5f) * h, 0); });
  // "disc": the square of coordinates stretched over an ellipse.
  return Shapes::Grid(s.cols, s.rows, [w, h](float u, float v) {
    // Both roots shrink the square's corners onto the ellipse: u = v = 1 gives x = y = 1 and roots
    // of 0.707, so the point is (0.354 w, 0.354 h). An edge middle such as u = 1, v = 0.5 stays at
    // (0.5 w, 0).
    float x = 2 * u - 1, y = 2 * v - 1;
    return Vector3(x * std::sqrt(1 - y * y * 0.5f) * w * 0.5f, y * std::sqrt(1 - x * x * 0.5f) * h * 0.5f, 0);
  });
}

// Turns the "surfaces" array into specs in the same order, which is also the order of play for
// stencils. The result is never empty.
std::vector<SurfaceSpec> ReadSurfaces(const LooGames::LevelTunables& tun) {
  std::vector<SurfaceSpec> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("surfaces") && raw["surfaces"].is_array()) {
    for (const auto& j : raw["surfaces"]) {
      if (!j.is_object()) {
        tun.Reject("surfaces", "an entry is not an object; it is left out");
        continue;
      }
      // Wraps the single entry so its keys are read with the same typed getters as the level's;
      // the checks in this loop report through tun.
      LooGames::LevelTunables e(j);
      SurfaceSpec s;
      s.shape = e.String("shape", "disc");
      if (s.shape != "disc" && s.shape != "rect") {
        tun.Reject("surfaces", "unknown shape '" + s.shape + "'; a disc instead");
        s.shape = "disc";
      }
      // The types are tested before get, which throws on a mismatch. A missing or malformed pair
      // keeps the default centre (0, 0).
      if (j.contains("at") && j["at"].is_array() && j["at"].size() == 2 && j["at"][0].is_number() &&
          j["at"][1].is_number())
        s.at = {j["at"][0].get<float>(), j["at"][1].get<float>()};
      if (std::abs(s.at.x) > MAX_X || std::abs(s.at.y) > MAX_Y) {
        tun.Reject("surfaces", "a surface lies off the picture (|x| <= 2.5, |y| <= 3.8); it is pulled into it");
        // Each axis is clamped by itself: (4, 1) becomes (2.5, 1).
        s.at = {std::clamp(s.at.x, -MAX_X, MAX_X), std::clamp(s.at.y, -MAX_Y, MAX_Y)};
      }
      if (j.contains("size") && j["size"].is_array() && j["size"].size() == 2 && j["size"][0].is_number() &&
          j["size"][1].is_number())
        s.size = {j["size"][0].get<float>(), j["size"][1].get<float>()};
      if (s.size.x <= 0.2f || s.size.y <= 0.2f || s.size.x > 5.4f || s.size.y > 7.6f) {
        tun.Reject("surfaces", "a size must lie between 0.2 and the picture (5.4 x 7.6); 3 x 3 instead");
        // One bad side replaces both: 6 x 2 becomes 3 x 3.
        s.size = {3, 3};
      }
      if (j.contains("grid") && j["grid"].is_array() && j["grid"].size() == 2 && j["grid"][0].is_number() &&
          j["grid"][1].is_number()) {
        // A fraction is cut off, so 4.9 gives 4 cells.
        s.cols = j["grid"][0].get<int>();
        s.rows = j["grid"][1].get<int>();
      }
      if (s.cols < 1 || s.rows < 1 || s.cols > MAX_GRID || s.rows > MAX_GRID) {
        // No vertices would mean no crumbs and a percentage divided by zero.
        tun.Reject("surfaces", "a grid needs 1 to 16 cells each way; 6 x 6 instead");
        s.cols = s.rows = 6;
      }
      s.cleanPercentage = e.Float("cleanPercentage", 11);
      // RemoveCrumb tests for strictly below the limit: at 0 even a bare surface would fail, while
      // at 100 the first crumb removed is enough.
      if (!(s.cleanPercentage > 0 && s.cleanPercentage <= 100)) {
        tun.Reject("surfaces", "cleanPercentage must lie in (0, 100], or the surface never gets clean; 11 instead");
        s.cleanPercentage = 11;
      }
      s.clean = e.Colour("clean", Palette::WHITE);
      s.base = e.Colour("base", Palette::PORCELAIN);
      out.push_back(s);
    }
  }
  if (out.empty()) {
    tun.Reject("surfaces", "needs at least one surface; one disc in the middle instead");
    out.push_back(SurfaceSpec{});
  }
  return out;
}

// What both modes need from BuildSurface to wire a surface up. The clean material is only handed
// over here; the surface itself starts with the dirty one.
struct Built {
  GameObject* surface;
  GameObject* mask;
  engine::MaterialPtr clean;
};

// The index goes into the object names and the dirt seed. No crumb behaviour is added here,
// because the mode decides between a spawner and a stencil.
Built BuildSurface(const LooGames::LevelTunables& tun, const SurfaceSpec& s, int index, Color accent) {
  auto mesh = SurfaceMesh(s);
  auto dirty = engine::Material::Create(s.base);
  GameObject* go = Shapes::MeshObject("Surface" + std::to_string(index), mesh, dirty, {s.at.x, s.at.y, 0});
  // RubUnderPointer finds the painter through this collider. It uses the same mesh as the one
  // drawn, so hits follow the visible outline.
  go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  auto* canvas = go->AddComponent<engine::paint::PaintCanvas>();
  // With dirtSeed 5, surface 1 uses seed 6 and surface 2 uses seed 7.
  canvas->sourceTexture =
      Shapes::DirtMask(64, tun.Int("dirtSeed", 5) + index, tun.Colour("dirtA", Color(0.55f, 0.42f, 0.24f)),
                       tun.Colour("dirtB", Color(0.45f, 0.5f, 0.3f)));
  auto* painter = go->AddComponent<MousePainter>();
  painter->brush.scale = tun.Float("brushScale", 0.14f);
  painter->brush.shape = engine::paint::BrushShape::SOFT_CIRCLE;
  painter->brush.color = Color(1, 1, 1, 1);
  // The highlight behind the surface: where to pick now.
  SurfaceSpec halo = s;
  // The margin is 0.175 on each side: a 3 x 3 surface gets a 3.35 x 3.35 mask. At z 0.05 it lies
  // just behind the surface, so only its rim shows.
  halo.size = {s.size.x + 0.35f, s.size.y + 0.35f};
  halo.cols = halo.rows = 4;
  GameObject* mask = Shapes::MeshObject("Mask" + std::to_string(index), SurfaceMesh(halo),
                                        engine::Material::CreateUnlit(accent), {s.at.x, s.at.y, 0.05f});
  return {go, mask, engine::Material::Create(s.clean)};
}

// Null marks an unknown name, and AddDecor relies on that to reject an entry. A new name also
// belongs in the list in its message.
const char* DecorEmoji(const std::string& name) {
  if (name == "toast") return "\xF0\x9F\x8D\x9E";
  if (name == "croissant") return "\xF0\x9F\xA5\x90";
  if (name == "broom") return "\xF0\x9F\xA7\xB9";
  if (name == "bathtub") return "\xF0\x9F\x9B\x81";
  if (name == "roll") return engine::Emoji::PAPER_ROLL;
  if (name == "toilet") return engine::Emoji::TOILET;
  return nullptr;
}

// Pictures around the surfaces that say where we are: [["toast", x, y, size], ...].
void AddDecor(const LooGames::LevelTunables& tun) {
  const nlohmann::json& raw = tun.Raw();
  if (!raw.contains("decor") || !raw["decor"].is_array()) return;
  for (const auto& d : raw["decor"]) {
    // The order matters: size and types are tested before get reads the name, and the name is
    // looked up last.
    if (!d.is_array() || d.size() != 4 || !d[0].is_string() || !d[1].is_number() || !d[2].is_number() ||
        !d[3].is_number() || !DecorEmoji(d[0].get<std::string>())) {
      tun.Reject("decor", "an entry is not [\"toast|croissant|broom|bathtub|roll|toilet\", x, y, size]; left out");
      continue;
    }
    // At z 0.5 the pictures stand behind the surfaces and their masks but in front of the wall at
    // z 3.
    Shapes::EmojiObject("Decor", DecorEmoji(d[0].get<std::string>()), d[3].get<float>(),
                        {d[1].get<float>(), d[2].get<float>(), 0.5f});
  }
}

}  // namespace

// Binds both paths to builders that run for a new crumb. SpawnCrumbs gets null for a path that is
// not registered and stops, which leaves the surface without crumbs.
void RegisterTemplates() {
  // A golden bread crumb, and a dark speck of dirt.
  engine::Templates::Register(CRUMB, [](GameObject& root) { BuildCrumb(root, Color::FromHex(0xD9A441), 0.12f); });
  engine::Templates::Register(SPECK, [](GameObject& root) { BuildCrumb(root, Color::FromHex(0x5B4A3A), 0.1f); });
}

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

  auto tiles = engine::Material::Create(
      Color::white(),
      Shapes::Tiles(128, 4, tun.Colour("tileColor", Palette::PORCELAIN), tun.Colour("groutColor", Palette::COOL_GREY)));
  tiles->SetTextureScale("_MainTex", {5, 7});
  Shapes::MeshObject("BackWall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 3});

  std::string crumb = tun.String("crumb", "crumb");
  if (crumb != "crumb" && crumb != "speck") {
    tun.Reject("crumb", "unknown crumb '" + crumb + "'; bread crumbs instead");
    crumb = "crumb";
  }
  // Other names were replaced above, so these two cases are complete.
  const std::string crumbPath = crumb == "speck" ? SPECK : CRUMB;
  std::string mode = tun.String("mode", "stencils");
  if (mode != "stencils" && mode != "spawners") {
    tun.Reject("mode", "must be \"stencils\" or \"spawners\"; stencils instead");
    mode = "stencils";
  }
  const Color accent = tun.Colour("accent", Color::FromHex(0xFFD166));
  AddDecor(tun);
  const std::vector<SurfaceSpec> specs = ReadSurfaces(tun);

  GameObject* gameGo = GameObject::Create("CrumbPickGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->_mainCamera = cam;
  // ScoreCleanSurfaces gives one point per surface, so three surfaces need a score of 3.
  // ReadSurfaces returns at least one, so this is never 0.
  game->CompleteScore = static_cast<int>(specs.size());

  if (mode == "spawners") {
    for (size_t i = 0; i < specs.size(); ++i) {
      // Numbering starts at 1, giving "Surface1" and "Mask1".
      Built b = BuildSurface(tun, specs[i], static_cast<int>(i + 1), accent);
      auto* spawner = b.surface->AddComponent<Spawner>();
      spawner->crumb = crumbPath;
      spawner->cleanPercentage = specs[i].cleanPercentage;
      spawner->_camera = cam;
      spawner->OriginalMaterial = b.clean;
      b.mask->SetActive(false);  // single surfaces are all in play at once: no highlight
      // IsOver waits for each spawner in this list; one left out would not hold back the win.
      game->spawners.push_back(spawner);
    }
    // The stencil manager stays null in this mode, so IsOver looks at the spawners alone.
    return;
  }
  auto* manager = gameGo->AddComponent<StencilManager>();
  for (size_t i = 0; i < specs.size(); ++i) {
    Built b = BuildSurface(tun, specs[i], static_cast<int>(i + 1), accent);
    auto* stencil = b.surface->AddComponent<StencilBehaviour>();
    stencil->crumb = crumbPath;
    stencil->Mask = b.mask;
    // Unlike a spawner, which holds its own limit and clean material, a stencil has both in the
    // manager's entry.
    StencilData entry;
    entry.Mask = b.mask;
    entry.Stencil = b.surface;
    entry.originalMaterial = b.clean;
    entry.cleanPercentage = specs[i].cleanPercentage;
    manager->data.push_back(entry);
    // Hidden only after its components are added. BeginGame still reaches its painter, through the
    // manager's data rather than the live items.
    b.surface->SetActive(false);  // the manager reveals them one by one
    b.mask->SetActive(false);
  }
  game->stencilManager = manager;
}

// Hands the registry callables instead of finished objects: nothing is built or registered until
// they are called.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "CrumbPickGame";
  game.scenes = LooGames::NumberedScenes("CrumbPick_", 3);
  game.build = BuildLevel;
  // Each call makes a new bot, so no finger position or progress carries over from an earlier one.
  game.bot = [] { return std::make_unique<CrumbPickBot>(); };
  game.registerTemplates = RegisterTemplates;
  return game;
}

}  // namespace CrumbPickGame
