/*
 * Turns a scene's tunables into a playable hand-drop level. BuildLevel reads and checks the
 * numbers, reports a rejected one and goes on with a usable value. It then places the wall, floor,
 * toilet, button and hand, and stores the moving parts in Game's references, through which the
 * tap, the landing and the bot reach them. Describe bundles this builder with the scene names and
 * the bot.
 */
#include "games/WaterHandGame/Levels.h"

#include "framework/events/GameViewChannels.h"
#include "games/WaterHandGame/FlushAnimation.h"
#include "games/WaterHandGame/Game.h"
#include "games/WaterHandGame/HandItem.h"
#include "games/WaterHandGame/HandSwing.h"
#include "games/WaterHandGame/TapSurface.h"
#include "games/WaterHandGame/bot/WaterHandBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace WaterHandGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

const char* HAND_DOWN = "\xF0\x9F\x91\x87";  // backhand index pointing down
constexpr float LID_TOP = -0.75f;            // the tank lid's upper face
constexpr float LID_THICKNESS = 0.2f;
constexpr float BUTTON_HEIGHT = 0.4f;
constexpr float FLOOR_Y = -4.4f;
constexpr float HAND_RADIUS = 0.35f;

// Mesh and collider take the same size, so what is seen is what the hand hits. The position is the
// box's centre, which is why callers subtract half a height to line up a top face.
GameObject* StaticBox(const std::string& name, Vector3 size, Vector3 position, engine::MaterialPtr material,
                      engine::Transform* parent = nullptr) {
  GameObject* go = Shapes::MeshObject(name, engine::MeshFactory::Box(size), material, position, parent);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::MakeStage(tun);

  GameObject* gameGo = GameObject::Create("WaterHandGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  game->CompleteScore = 1;

  game->speed = tun.Float("speed", 0.5f);
  if (game->speed <= 0) {
    tun.Reject("speed", "must be above zero (the hand would never swing); 0.5 instead");
    game->speed = 0.5f;
  }
  float amplitude = tun.Float("swingWidth", 2.0f);
  if (amplitude <= 0) {
    tun.Reject("swingWidth", "must be above zero; 2 instead");
    amplitude = 2.0f;
  }
  // A rejected value leaves newGravity at its default of -80, so that branch assigns nothing.
  const float gravity = tun.Float("gravity", -80.0f);
  if (gravity >= 0) {
    tun.Reject("gravity", "must pull down (below zero), or the hand never lands; -80 instead");
  } else {
    game->newGravity = {0, gravity, 0};
  }
  const float lidWidth = tun.Float("lidWidth", 2.6f);
  float buttonWidth = tun.Float("buttonWidth", 0.8f);
  if (buttonWidth <= 0 || buttonWidth > lidWidth) {
    tun.Reject("buttonWidth", "must be above zero and fit on the lid; 0.8 instead");
    // The lid may itself be narrower than the default button: a lid of 0.6 gives a button of 0.6.
    buttonWidth = std::min(0.8f, lidWidth);
  }
  float buttonX = tun.Float("buttonX", 0.0f);
  // The whole button must lie on the lid, and its centre within the sway. With a lid of 2.6 and a
  // button of 0.8, buttonX may go from -0.9 to 0.9, provided the amplitude is at least that large.
  if (std::abs(buttonX) + buttonWidth * 0.5f > lidWidth * 0.5f || std::abs(buttonX) > amplitude) {
    tun.Reject("buttonX", "must put the button on the lid and under the swing; the middle instead");
    buttonX = 0;
  }
  // The catch-all below the swing: a miss must land on something, or the level would never end.
  const float swingReach = amplitude + HAND_RADIUS + 0.5f;
  // With an amplitude of 2 the reach is 2.85. A floor of 5 extends only 2.5 to each side, so it is
  // replaced by one 9.7 wide.
  float floorWidth = tun.Float("floorWidth", 30.0f);
  if (floorWidth * 0.5f < swingReach) {
    tun.Reject("floorWidth", "must reach past both ends of the swing (a miss has to land); wider instead");
    floorWidth = 2 * swingReach + 4;
  }
  const float handY = tun.Float("handHeight", 2.6f);

  // Bathroom: tiled wall and a floor that catches every miss.
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("tile", Palette::PORCELAIN), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {5, 7});
  Shapes::MeshObject("BackWall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 3});
  // The box is one unit high and centred half a unit below FLOOR_Y, which puts its upper face
  // exactly at FLOOR_Y.
  StaticBox("Floor", {floorWidth, 1.0f, 6.0f}, {0, FLOOR_Y - 0.5f, 0},
            engine::Material::Create(tun.Colour("floor", Color(0.55f, 0.42f, 0.32f))));

  // The toilet: bowl below, the tank with its lid, and the flush button on the lid.
  GameObject* toilet = Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 3.2f, {0, FLOOR_Y + 1.5f, 0.6f});
  // The centre is at -1.75 and the height is 1.6, so the tank's top is at -0.95, exactly where the
  // underside of the lid lies.
  StaticBox("ToiletTank", {lidWidth - 0.3f, 1.6f, 1.0f}, {0, LID_TOP - LID_THICKNESS - 0.8f, 0.2f},
            engine::Material::Create(tun.Colour("tank", Color(0.78f, 0.87f, 0.95f))));
  StaticBox("TankLid", {lidWidth, LID_THICKNESS, 1.2f}, {0, LID_TOP - LID_THICKNESS * 0.5f, 0.2f},
            engine::Material::Create(Color(0.55f, 0.65f, 0.75f)));
  // The seat lies on the lid's upper face, so the button's local height is measured from there,
  // and so is BUTTON_PRESS_DEPTH.
  GameObject* buttonRoot = GameObject::Create("ButtonSeat");
  buttonRoot->transform->SetPosition({buttonX, LID_TOP, 0});
  // The name is part of the rules: HandItem::IsButton looks for "button" in it. No other collider
  // made here may carry that word, or landing on it would win.
  GameObject* button =
      StaticBox("FlushButton", {buttonWidth, BUTTON_HEIGHT, 0.8f}, {0, 0, 0},
                engine::Material::Create(tun.Colour("button", Palette::WATER_BLUE)), buttonRoot->transform);
  // Raised by half its height, the button stands on the lid. The press takes its centre from 0.2
  // to -0.5, which leaves its top 0.3 below the lid's upper face.
  button->transform->SetLocalPosition({0, BUTTON_HEIGHT * 0.5f, 0});
  game->objButtton = button;
  game->tfButton = buttonRoot->transform;

  GameObject* swirl = Shapes::EmojiObject("FlushSwirl", engine::Emoji::DROPLET, 1.4f, {0, 0, -0.1f}, toilet->transform);
  // Hidden until FlushAnimation gets its trigger at the win.
  swirl->SetActive(false);
  auto* flush = toilet->AddComponent<FlushAnimation>();
  flush->swirl = swirl;
  game->_ainWin = flush;

  // The hand on its swing.
  GameObject* hand = Shapes::EmojiObject("Hand", HAND_DOWN, 1.2f, {0, handY, 0}, nullptr, Color(1.0f, 0.8f, 0.6f));
  hand->AddComponent<engine::SphereCollider>()->SetRadius(HAND_RADIUS);
  hand->AddComponent<HandItem>();
  // The speed is not set here, as Game::Start copies game->speed into the swing through _animHand.
  auto* swing = hand->AddComponent<HandSwing>();
  swing->centre = {0, handY, 0};
  swing->amplitude = amplitude;
  // At 1.2 radians the sine is about 0.93, so with an amplitude of 2 the hand starts near x =
  // 1.86, moving outwards.
  swing->phase = tun.Float("startPhase", 1.2f);
  game->objHand = hand;
  game->_animHand = swing;

  TapSurface::Create(game);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "WaterHandGame";
  game.scenes = LooGames::NumberedScenes("HandDrop_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<WaterHandBot>(); };
  return game;
}

}  // namespace WaterHandGame
