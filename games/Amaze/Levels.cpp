/*
 * Builds an Amaze scene in code: the templates for walls, floor cells, paint strips, cars and
 * decorations, then the stage, the game and level objects and the input surface. Describe passes
 * the registration, build and bot functions to the framework. Templates have to be registered
 * before BuildLevel runs, because the car names from the tunables are checked against the registry
 * there. A bad car, colour, speed or missing maze name is reported through tun.Reject and replaced
 * by a usable value, so the build goes on.
 */
#include "games/Amaze/Levels.h"

#include "framework/events/GameViewChannels.h"
#include "games/Amaze/Game.h"
#include "games/Amaze/Level.h"
#include "games/Amaze/Pieces.h"
#include "games/Amaze/bot/AmazeBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace Amaze {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr int IGNORE_RAYCAST = 2;  // nothing but the input surface takes the pointer
const Vector3 FLAT(90, 0, 0);      // a sprite lying on the floor, facing the camera above

// Has to come last in a template builder: a child added after it would keep its own layer and
// could take the pointer from the input surface.
void Flatten(GameObject& root) {
  for (auto* t : root.GetComponentsInChildren<engine::Transform>(true)) t->gameObject->SetLayer(IGNORE_RAYCAST);
}

// The builder runs after this call has returned, so the colour is captured by value.
void RegisterCar(const std::string& name, Color body) {
  engine::Templates::Register("Amaze/" + name, [body](GameObject& root) {
    auto* car = root.AddComponent<Car>();
    auto ink = engine::Material::Create(Palette::INK);
    for (float x : {-0.3f, 0.3f})
      for (float z : {-0.24f, 0.24f}) {
        GameObject* w = Shapes::MeshObject("Wheel", engine::MeshFactory::Cylinder(0.13f, 0.1f, 14), ink, {x, 0.14f, z},
                                           root.transform, {0, 0, 90});
        // Car::Update turns the transforms listed here while the car is running.
        car->wheels.push_back(w->transform);
      }
    Shapes::MeshObject("Body", engine::MeshFactory::Box({0.5f, 0.22f, 0.72f}), engine::Material::Create(body),
                       {0, 0.22f, 0}, root.transform);
    // Marks the front, as heading 0 faces +z: the body ends at z = 0.36 and the bumper spans 0.34
    // to 0.42, so 0.06 of it shows ahead.
    Shapes::MeshObject("Bumper", engine::MeshFactory::Box({0.46f, 0.1f, 0.08f}), engine::Material::Create(Palette::WHITE),
                       {0, 0.2f, 0.38f}, root.transform);
    Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 0.58f, {0, 0.36f, -0.02f}, root.transform)
        ->transform->SetLocalEulerAngles(FLAT);
    Flatten(root);
  });
}

// The builder keeps the bare emoji pointer, so the text must live as long as the registration, as
// a string literal does. The name is copied into the key at once.
void RegisterDecoration(const char* name, const char* emoji) {
  engine::Templates::Register(std::string("Amaze/") + name, [emoji](GameObject& root) {
    root.AddComponent<BlockItem>();
    // A height of 0.7 clears the wall tops at 0.6, so a picture on a wall cell is still seen from
    // above.
    Shapes::EmojiObject("Picture", emoji, 0.95f, {0, 0.7f, 0}, root.transform)->transform->SetLocalEulerAngles(FLAT);
    Flatten(root);
  });
}

}  // namespace

// The part after "Amaze/" must match the block template names Level holds by default, and the car
// and decoration names that the tunables and maze files use.
void RegisterTemplates() {
  engine::Templates::Register("Amaze/Block", [](GameObject& root) {
    // Static, so all wall blocks share the one material made when the first is built.
    static auto wall = engine::Material::Create(Color::FromHex(0x5B7C99));
    Shapes::MeshObject("Wall", engine::MeshFactory::Box({1.0f, 0.6f, 1.0f}), wall, {0, 0.3f, 0}, root.transform);
    Flatten(root);
  });
  engine::Templates::Register("Amaze/FloorBlock", [](GameObject& root) {
    static auto tile = engine::Material::Create(Palette::PORCELAIN);
    auto* floor = root.AddComponent<FloorBlock>();
    // The centre at -0.05 with a height of 0.1 puts the tile's top at y = 0, the plane the level
    // measures pointer positions on. The 0.96 side leaves a 0.04 gap between neighbours.
    Shapes::MeshObject("Tile", engine::MeshFactory::Box({0.96f, 0.1f, 0.96f}), tile, {0, -0.05f, 0}, root.transform);
    GameObject* dirt = Shapes::EmojiObject("Poop", engine::Emoji::POOP, 0.42f, {0, 0.06f, 0}, root.transform,
                                           Palette::POOP_BROWN);
    dirt->transform->SetLocalEulerAngles(FLAT);
    // FloorBlock::OnColorMe hides this object when the cell is painted.
    floor->objPoop = dirt;
    Flatten(root);
  });
  engine::Templates::Register("Amaze/FillBlock", [](GameObject& root) {
    auto* fill = root.AddComponent<FillBlock>();
    // The depth of exactly 1 lets FillBlock::SetFillProgress use its fraction directly as the z
    // scale. The material is made per strip because SetColor changes it in place; a shared one
    // would recolour the other strips too.
    GameObject* part = Shapes::MeshObject("Fill", engine::MeshFactory::Box({0.9f, 0.06f, 1.0f}),
                                          engine::Material::Create(Palette::SUCCESS_GREEN), {0, 0.03f, 0}, root.transform);
    fill->fillDisplay = part->transform;
    fill->fillRenderer = part->GetComponent<engine::MeshRenderer>();
    Flatten(root);
  });
  // ReadCarsAndColours falls back to Car_Blue and names these four cars in its message, so a
  // rename here has to be made there too.
  RegisterCar("Car_Blue", Palette::WATER_BLUE);
  RegisterCar("Car_Red", Palette::WARNING_RED);
  RegisterCar("Car_Yellow", Color::FromHex(0xFFC93C));
  RegisterCar("Car_Purple", Color::FromHex(0x9B5DE5));
  RegisterDecoration("Plant", "\xF0\x9F\xAA\xB4");
  RegisterDecoration("Roll", engine::Emoji::PAPER_ROLL);
  RegisterDecoration("Plunger", engine::Emoji::PLUNGER);
  RegisterDecoration("Soap", engine::Emoji::SOAP);
  RegisterDecoration("Duck", engine::Emoji::DUCK);
}

void ReadCarsAndColours(const LooGames::LevelTunables& tun, std::vector<std::string>& carNames,
                        std::vector<Color>& colors) {
  carNames.clear();
  colors.clear();
  const nlohmann::json& raw = tun.Raw();
  // Indexing a const json object needs the key to exist, hence the contains test first.
  if (raw.contains("carNames") && raw["carNames"].is_array())
    for (const auto& n : raw["carNames"])
      if (n.is_string() && !n.get<std::string>().empty() && engine::Templates::IsRegistered("Amaze/" + n.get<std::string>()))
        carNames.push_back(n.get<std::string>());
  // A shorter list than the raw one shows that names were dropped: ["Car_Red", "Nope"] keeps one
  // of two, so it is reported while Car_Red stays in use.
  if (carNames.empty() || carNames.size() != raw.value("carNames", nlohmann::json::array()).size()) {
    tun.Reject("carNames", "needs car template names that exist (Car_Blue, Car_Red, Car_Yellow, Car_Purple); " +
                               std::string(carNames.empty() ? "Car_Blue instead" : "the others left out"));
    if (carNames.empty()) carNames = {"Car_Blue"};
  }
  size_t listed = 0;
  if (raw.contains("colors") && raw["colors"].is_array())
    for (const auto& c : raw["colors"]) {
      // Counts bad entries too, so a difference from colors.size() reveals them. A missing list
      // leaves both at 0 and is caught by the empty test.
      ++listed;
      Color colour;
      if (c.is_string() && Color::TryParseHtml(c.get<std::string>(), colour)) colors.push_back(colour);
    }
  if (colors.empty() || colors.size() != listed) {
    tun.Reject("colors", "needs paint colours as \"#RRGGBB\"; " +
                             std::string(colors.empty() ? "green instead" : "the others left out"));
    if (colors.empty()) colors = {Palette::SUCCESS_GREEN};
  }
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::StageOptions stageOptions;
  stageOptions.cameraPosition = {3, 12, 3};
  // Looks straight down; the pictures in the templates are turned by the same 90 degrees to face
  // it.
  stageOptions.cameraEuler = {90, 0, 0};
  stageOptions.lightEuler = {60, -30, 0};
  const LooGames::Stage stage = LooGames::MakeStage(tun, stageOptions);

  GameObject* gameGo = GameObject::Create("AmazeGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();

  GameObject* levelGo = GameObject::Create("Level");
  auto* level = levelGo->AddComponent<Level>();
  level->_game = game;
  level->gameCamera = stage.camera;
  level->SetTemplatePath("Amaze");
  level->blockRoot = GameObject::Create("Blocks")->transform;
  level->objectRoot = GameObject::Create("Objects")->transform;
  level->itemRoot = GameObject::Create("Items", levelGo->transform)->transform;
  level->slideSpeed = tun.Float("slideSpeed", 14.0f);
  // Written as a negation so that NaN is refused along with zero and negative speeds.
  if (!(level->slideSpeed > 0)) {
    tun.Reject("slideSpeed", "must be above 0 (cells per second); 14 instead");
    level->slideSpeed = 14.0f;
  }
  ReadCarsAndColours(tun, level->carNames, level->colors);
  level->dataPath = tun.String("mazeFile", "");
  // Captures tun by value, since the level can call this after BuildLevel has returned and the
  // local is gone.
  level->onReject = [tun](const std::string& why) { tun.Reject("mazeFile", why); };
  if (level->dataPath.empty()) {
    // Nothing would be loaded and the level could never end: the corridor stands in.
    tun.Reject("mazeFile", "names no maze file; a three-cell corridor instead");
    level->Build(FallbackMaze());
  }

  // The floor under the maze doubles as the input surface.
  GameObject* surface = Shapes::MeshObject("InputSurface", engine::MeshFactory::Box({200, 0.2f, 200}),
                                           engine::Material::Create(tun.Colour("floor", Color::FromHex(0xCFE8EA))),
                                           {0, -0.35f, 0});
  // The slab's top is at -0.35 + 0.1 = -0.25, below the tiles' undersides at -0.1, so they do not
  // overlap. Unlike the templates, it is not passed to Flatten, because it must receive the
  // pointer.
  surface->AddComponent<engine::BoxCollider>()->SetSize({200, 0.2f, 200});
  surface->AddComponent<InputSurface>()->level = level;
}

// Only stores the callbacks; nothing is registered or built until the caller runs them.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "Amaze";
  game.scenes = LooGames::NumberedScenes("Amaze_", 5);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<AmazeBot>(); };
  game.registerTemplates = RegisterTemplates;
  return game;
}

}  // namespace Amaze
