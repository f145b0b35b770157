/*
 * Builds a plunger level entirely from code and describes the game to its host. BuildLevel reads
 * the scene's tunables, sets up the stage and the wall that catches the pointer, then creates the
 * controller and fills its references from the helpers that model the toilet, plunger, threshold
 * and face. Limits are checked before anything is drawn from them, and the wall gets its event
 * forwarder last, once the controller is complete. Describe hands out BuildLevel together with the
 * scene names and a factory for the bot.
 */
#include "games/TakeItOutGame/Levels.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/TakeItOutGame/Game.h"
#include "games/TakeItOutGame/bot/PlungerBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace TakeItOutGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;
namespace MeshFactory = engine::MeshFactory;

namespace {

// Bowl, rim, pedestal, floor, water and clog are placed relative to this height; the tank, its lid
// and the button have fixed heights, so a new value moves the two groups apart or together.
constexpr float RIM_Y = -1.2f;  // top of the bowl
constexpr float WALL_Z = 3.0f;  // the play area the pointer's world points lie on
constexpr float CUP_HEIGHT = 0.9f;
constexpr float STICK_LENGTH = 6.0f;

// Creates a new material on each call, so recolouring one part's material leaves the others alone.
GameObject* Solid(const std::string& name, std::shared_ptr<engine::Mesh> mesh, Color c, Vector3 at,
                  engine::Transform* parent = nullptr, Vector3 euler = {}) {
  return Shapes::MeshObject(name, std::move(mesh), engine::Material::Create(c), at, parent, euler);
}

Brivolt::Emoji* MakeFace(Vector3 at, float size) {
  GameObject* face = GameObject::Create("Face");
  face->transform->SetPosition(at);
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  // The component gets the same renderer that receives the starting sprite below, so both act on
  // one picture.
  emoji->_sprireRender = renderer;
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};  // GOOD, SICK, ANGRY, SCARE, HAPPY
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, size, Palette::SUCCESS_GREEN));
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x84", size, Palette::SUCCESS_GREEN),
                       Shapes::EmojiSprite("\xF0\x9F\x98\x8D", size, Palette::SUCCESS_GREEN),
                       Shapes::EmojiSprite("\xF0\x9F\xA4\xA9", size, Palette::SUCCESS_GREEN)};
  emoji->_listAngry = {Shapes::EmojiSprite(engine::Emoji::ANGRY, size, Palette::WARNING_RED)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>();
  renderer->sprite = Shapes::EmojiSprite("\xF0\x9F\x98\x96", size, Palette::WARNING_RED);  // clogged: confounded
  return emoji;
}

// A front view of a clogged toilet: tank, tapered bowl with its rim, murky water and a pedestal.
std::vector<engine::Ref<engine::Transform>> BuildToilet(const LooGames::LevelTunables& tun) {
  const Color porcelain = tun.Colour("toiletColor", Palette::PORCELAIN);
  Solid("Tank", MeshFactory::Box({4.6f, 3.4f, 1.4f}), porcelain * Color(0.8f, 0.85f, 0.92f), {0, 0.9f, 2.0f});
  Solid("TankLid", MeshFactory::Box({5.0f, 0.4f, 1.7f}), porcelain, {0, 2.8f, 2.0f});
  Solid("FlushButton", MeshFactory::Cylinder(0.35f, 0.2f, 20), Palette::COOL_GREY, {0, 3.05f, 2.0f});
  // The centre sits half the height of 2.6 below the rim, so the bowl spans -1.2 down to -3.8. The
  // pedestal continues from -3.8 to -6.4, where the floor's top lies.
  Solid("Bowl", MeshFactory::Cylinder(2.7f, 2.6f, 40, 1.5f, true), porcelain, {0, RIM_Y - 1.3f, 0});
  Solid("Rim", MeshFactory::Torus(2.65f, 0.28f, 48, 12), porcelain, {0, RIM_Y, 0});
  Solid("Pedestal", MeshFactory::Cylinder(1.2f, 2.6f, 32, 1.7f, true), porcelain, {0, RIM_Y - 3.9f, 0.2f});
  Solid("Floor", MeshFactory::Box({30, 0.5f, 14}), tun.Colour("floorColor", Color::FromHex(0x9C7B5B)),
        {0, RIM_Y - 5.45f, 4.0f});
  std::vector<engine::Ref<engine::Transform>> water;
  // The water disc has to stay first: BuildLevel puts the animator that receives the "win" trigger
  // on the front element. Every entry is shrunk to nothing at the win.
  water.push_back(Solid("Water", MeshFactory::Cylinder(2.4f, 0.06f, 40),
                        tun.Colour("waterColor", Color::FromHex(0x8A9A5B)), {0, RIM_Y + 0.02f, 0})
                      ->transform);
  // Tops out at -1.11 against the water's -1.15, so the patch shows above the surface.
  water.push_back(
      Solid("Scum", MeshFactory::Cylinder(1.3f, 0.08f, 24), Palette::POOP_BROWN, {0.6f, RIM_Y + 0.05f, 0.3f})
          ->transform);
  return water;
}

// The plunger: its origin is the bottom of the cup, so its height is the cup's.
engine::Transform* BuildPlunger(const LooGames::LevelTunables& tun) {
  GameObject* parent = GameObject::Create("PlungerParent");  // at the world origin: local height is world height
  GameObject* plunger = GameObject::Create("Plunger", parent->transform);
  // BeginGame reads this height as the rest position; at -1.6 the cup's bottom is 0.4 below the
  // rim.
  plunger->transform->SetLocalPosition({0, Game::LOWEST, 0});
  Solid("Cup", MeshFactory::Cylinder(0.55f, CUP_HEIGHT, 32, 1.15f, true), tun.Colour("cupColor", Palette::WARNING_RED),
        {0, CUP_HEIGHT * 0.5f, 0}, plunger->transform);
  // Half the stick's length is added to the cup's height to centre it at 3.9, so it runs from 0.9
  // to 6.9, where the knob sits.
  Solid("Stick", MeshFactory::Cylinder(0.17f, STICK_LENGTH, 16), tun.Colour("stickColor", Color::FromHex(0xC68A4E)),
        {0, CUP_HEIGHT + STICK_LENGTH * 0.5f, 0}, plunger->transform);
  Solid("Knob", MeshFactory::Sphere(0.32f, 16), Color::FromHex(0x7A4A22), {0, CUP_HEIGHT + STICK_LENGTH, 0},
        plunger->transform);
  return plunger->transform;
}

// The height the cup must pass: a dashed line beside the toilet with a star at its end.
void BuildThreshold(float minHeight) {
  // The extra 2.4 from the fourth dash on opens a gap in the line: the x positions are -4.3, -3.5
  // and -2.7, then 0.5, 1.3 and 2.1.
  for (int i = 0; i < 6; ++i)
    Shapes::MeshObject("Dash", MeshFactory::Quad(0.5f, 0.12f), engine::Material::CreateUnlit(Palette::SUCCESS_GREEN),
                       {-4.3f + i * 0.8f + (i >= 3 ? 2.4f : 0.0f), minHeight, -0.5f});
  Shapes::EmojiObject("Goal", engine::Emoji::STAR, 0.9f, {4.6f, minHeight, -0.6f});
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::StageOptions stage;
  stage.cameraPosition = {0, 3.2f, -22};
  LooGames::Stage made = LooGames::MakeStage(tun, stage);
  auto* shake = made.camera->gameObject->AddComponent<Brivolt::CameraShake>();
  shake->shakeAmount = 0.25f;

  auto tiles =
      engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, tun.Colour("tileColor", Color::FromHex(0xBFE3F2)),
                                                             tun.Colour("groutColor", Color::FromHex(0x8FBFD6))));
  // Eight repeats over 40 units and ten over 50 both make 5 units per repeat, so the tiles aren't
  // stretched.
  tiles->SetTextureScale("_MainTex", {8, 10});
  GameObject* wall = Shapes::MeshObject("PlayArea", MeshFactory::Box({40, 50, 0.4f}), tiles, {0, 4, WALL_Z});
  wall->AddComponent<engine::BoxCollider>()->SetSize({40, 50, 0.4f});

  GameObject* gameGo = GameObject::Create("TakeItOutGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->_cameraShake = shake;
  game->CompleteScore = tun.Int("pumps", 3);
  // A target of zero or less would let the first pump win, since OnPump compares after adding one.
  if (game->CompleteScore < 1) {
    tun.Reject("pumps", "must be at least 1; 3 instead");
    game->CompleteScore = 3;
  }
  game->minHeight = tun.Float("minHeight", 4.0f);
  // Drags are clamped to HIGHEST and scoring needs a height strictly above minHeight, so a
  // threshold of 9 or more could never be passed.
  if (game->minHeight >= Game::HIGHEST) {
    tun.Reject("minHeight", "must lie below the plunger's highest point (9); 4 instead");
    game->minHeight = 4.0f;
  }

  for (auto& w : BuildToilet(tun)) game->_listWater.push_back(w);
  GameObject* waterGo = game->_listWater.front()->gameObject;
  game->_waterAnim = waterGo->AddComponent<engine::Animator>();

  GameObject* clog = Shapes::EmojiObject("Clog", engine::Emoji::POOP, 2.4f, {0, RIM_Y + 0.4f, -0.8f});
  clog->SetActive(false);
  game->objOut = clog;

  game->tfPunger = BuildPlunger(tun);
  // Drawn from the checked value, so the line marks the height the game really tests.
  BuildThreshold(game->minHeight);
  game->_emoji = MakeFace({-4.0f, 7.6f, -0.5f}, 1.6f);  // below the heads-up bar

  // Both signs share one parent so that the first press can hide them with a single call. When the
  // tutorial is off, objTut stays empty and the press handler skips it.
  if (tun.Bool("tutorial", true)) {
    GameObject* tut = GameObject::Create("Tutorial");
    Shapes::EmojiObject("Hand", "\xF0\x9F\x91\x86", 1.4f, {2.6f, 1.0f, -1.0f}, tut->transform);
    Shapes::EmojiObject("Arrow", "\xE2\xAC\x86\xEF\xB8\x8F", 1.2f, {2.6f, 2.6f, -1.0f}, tut->transform);
    game->objTut = tut;
  }
  wall->AddComponent<PlayArea>()->game = game;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "TakeItOutGame";
  game.scenes = LooGames::NumberedScenes("TakeItOut_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<PlungerBot>(); };
  return game;
}

}  // namespace TakeItOutGame
