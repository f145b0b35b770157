/*
 * Turns one scene's tunables into a playable row of doors. ReadDoors checks the raw values and
 * yields a DoorsLayout; BuildLevel sizes the camera from it, sets up the stage and backdrop, then
 * creates the Game component and fills its references with the doors that BuildDoor makes. Values
 * that fail the checks are reported through Reject and replaced or dropped, so building goes on
 * with door numbers that are in range. Describe hands BuildLevel and the bot factory to whoever
 * lists the games.
 */
#include "games/MemoryGame/Levels.h"

#include <algorithm>
#include <cmath>

#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/MemoryGame/DoorItem.h"
#include "games/MemoryGame/bot/MemoryBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace MemoryGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// Given to the scenery, the door models, the faces and the character, but not to a door's root,
// which carries the tap collider.
constexpr int IGNORE_RAYCAST = 2;
const char* const RESTROOM = "\xF0\x9F\x9A\xBB";
const char* const WALKING = "\xF0\x9F\x9A\xB6";
const char* const EYES = "\xF0\x9F\x91\x80";

// One controller serves all doors: the function-local static is built on the first call and shared
// afterwards, so a change made through one door's pointer would reach the others.
std::shared_ptr<engine::AnimatorController> DoorController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("open");
    ctl->AddTrigger("close");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.2f);
    // A slow breathing loop: at 0.6 s the model is 3% wider and 2% lower. The first and last keys
    // are equal, so the loop has no jump.
    idle->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                   {{0, Vector3::one()}, {0.6f, Vector3(1.03f, 0.98f, 1)}, {1.2f, Vector3::one()}});
    base.AddState("Idle", idle, true);
    auto open = std::make_shared<engine::AnimationClip>("Open", 0.3f);
    // "Hinge" must match the name of the child BuildDoor creates under the animated model; the
    // curve finds its target by that name.
    open->AddCurve("Hinge", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3::zero()}, {0.3f, Vector3(0, -115, 0)}});
    base.AddState("Open", open);
    auto close = std::make_shared<engine::AnimationClip>("Close", 0.3f);
    // The reverse of Open. Its first key is the open angle, so it joins on smoothly only when the
    // door already stands open.
    close->AddCurve("Hinge", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(0, -115, 0)}, {0.3f, Vector3::zero()}});
    base.AddState("Close", close);
    // Starting from any state lets a trigger act whether the door is idling, open or shut.
    base.AddAnyStateTransition("Open").When("open");
    base.AddAnyStateTransition("Close").When("close");
    return ctl;
  }();
  return c;
}

// A toilet stall door: the side with the sign faces +z; the toilet (and the character, when it
// is this door's) stand on the -z side, seen before the doors turn round.
DoorItem* BuildDoor(engine::Transform* parent, int index, Vector3 position, Color panelColour, bool hasBob) {
  GameObject* root = GameObject::Create("Door" + std::to_string(index + 1), parent);
  root->transform->SetPosition(position);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({1.1f, 2.1f, 0.7f});
  // Half of the 2.1 height, so the tap box stands on the floor and reaches from y 0 to 2.1.
  box->SetCenter({0, 1.05f, 0});
  GameObject* model = GameObject::Create("Model", root->transform);
  auto frameMat = engine::Material::Create(Palette::PORCELAIN);
  Shapes::MeshObject("PostL", engine::MeshFactory::Box({0.08f, 2.1f, 0.14f}), frameMat, {-0.52f, 1.05f, 0},
                     model->transform);
  Shapes::MeshObject("PostR", engine::MeshFactory::Box({0.08f, 2.1f, 0.14f}), frameMat, {0.52f, 1.05f, 0},
                     model->transform);
  Shapes::MeshObject("Top", engine::MeshFactory::Box({1.12f, 0.1f, 0.14f}), frameMat, {0, 2.1f, 0}, model->transform);
  GameObject* hinge = GameObject::Create("Hinge", model->transform);
  // The panel is offset by the opposite amount, so it sits centred at x 0 when shut. It is 0.92
  // wide, which puts its left edge at -0.46, right beside the pivot, and turning the hinge swings
  // it like a real door.
  hinge->transform->SetLocalPosition({-0.47f, 0, 0});
  GameObject* panel = Shapes::MeshObject("Panel", engine::MeshFactory::Box({0.92f, 1.8f, 0.06f}),
                                         engine::Material::Create(panelColour), {0.47f, 1.05f, 0}, hinge->transform);
  // A child of the panel, as is the sign, so that both swing with it.
  Shapes::MeshObject("Handle", engine::MeshFactory::Sphere(0.06f, 12), engine::Material::Create(Palette::COOL_GREY),
                     {0.33f, 0, 0.06f}, panel->transform);
  Shapes::EmojiObject("Sign", RESTROOM, 0.42f, {0, 0.5f, 0.05f}, panel->transform);
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 0.9f, {-0.05f, 0.5f, -0.3f}, model->transform);
  // Made for every door, whether hasBob is set or not. MemoryBot finds the hiding door by which
  // duck is active, so its active state has to stay tied to the character's place.
  GameObject* duck = Shapes::EmojiObject("Duck", engine::Emoji::DUCK, 0.62f, {0.18f, 0.95f, -0.42f}, model->transform,
                                         Color(1, 0.85f, 0.2f));
  auto* door = root->AddComponent<DoorItem>();
  door->hasBob = hasBob;
  door->objDuck = duck;
  door->_anim = model->AddComponent<engine::Animator>(DoorController());
  // Held still while the doors are first shown; until the animator is enabled, neither the idle
  // loop nor the open and close clips play.
  door->_anim->SetEnabled(false);
  // The face shown over the door when it is picked.
  GameObject* face = GameObject::Create("Face", root->transform);
  face->transform->SetLocalPosition({0, 2.6f, 0});
  auto* faceRenderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = faceRenderer;
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, 0.7f, Palette::WARNING_RED));
  emoji->_listAngry = {Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 0.7f, Palette::WARNING_RED)};
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x8D", 0.7f, Palette::SUCCESS_GREEN),
                       Shapes::EmojiSprite("\xF0\x9F\xA5\xB3", 0.7f, Palette::SUCCESS_GREEN)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>(LooGames::Shapes::FacePopController());
  door->_emoji = emoji;
  // Must come after the last child of the model is created, since later children would keep their
  // default layer. The face hangs from the root, not the model, and is set on its own.
  for (auto* t : model->GetComponentsInChildren<engine::Transform>(true)) t->gameObject->SetLayer(IGNORE_RAYCAST);
  face->SetLayer(IGNORE_RAYCAST);
  return door;
}

}  // namespace

// The door count is settled first because the other checks depend on it. With doors 9 and bobDoor
// 4, the count falls back to 3, door 4 is then outside the row, and the character goes to door 0.
DoorsLayout ReadDoors(const LooGames::LevelTunables& tun) {
  DoorsLayout out;
  out.doors = tun.Int("doors", 3);
  if (out.doors < 2 || out.doors > 6) {
    tun.Reject("doors", "needs 2 to 6 doors (one hides the character, another must be free); 3 instead");
    out.doors = 3;
  }
  out.bobDoor = tun.Int("bobDoor", 0);
  if (out.bobDoor < 0 || out.bobDoor >= out.doors) {
    tun.Reject("bobDoor", "is not a door of the row; the first door instead");
    out.bobDoor = 0;
  }
  const nlohmann::json& raw = tun.Raw();
  // A scene without the key is a valid level with no shuffle, so nothing is reported.
  if (!raw.contains("swaps")) return out;
  if (!raw["swaps"].is_array()) {
    tun.Reject("swaps", "must be a list of {pos1, pos2, timeRotate}; no shuffle instead");
    return out;
  }
  int i = 0;
  for (const auto& j : raw["swaps"]) {
    // The counter moves on before any entry can be skipped, so a report names the entry's true
    // place in the list.
    const std::string at = "swaps[" + std::to_string(i++) + "]";
    if (!j.is_object()) {
      tun.Reject(at, "is not an object; left out");
      continue;
    }
    RotateData r;
    // Missing fields take defaults: an empty object swaps doors 0 and 1 in 0.5 s.
    r.pos1 = j.value("pos1", 0);
    r.pos2 = j.value("pos2", 1);
    r.timeRotate = j.value("timeRotate", 0.5f);
    if (r.pos1 < 0 || r.pos1 >= out.doors || r.pos2 < 0 || r.pos2 >= out.doors) {
      tun.Reject(at, "swaps door " + std::to_string(r.pos1) + " with " + std::to_string(r.pos2) +
                         ", but the doors are 0 to " + std::to_string(out.doors - 1) + "; left out");
      continue;
    }
    // Written as a negated comparison so that NaN fails too; zero is accepted.
    if (!(r.timeRotate >= 0)) {
      tun.Reject(at, "timeRotate must not be negative; left out");
      continue;
    }
    out.swaps.push_back(r);
  }
  return out;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const DoorsLayout layout = ReadDoors(tun);
  const float spacing = tun.Float("spacing", 1.5f);
  // Distance between the outer door centres plus 1.2 for the half doors at both ends: three doors
  // 1.5 apart give 4.2.
  const float rowWidth = (layout.doors - 1) * spacing + 1.2f;
  // Half the visible width per unit of distance, for a half angle of 26 degrees upwards and a 720
  // by 1280 portrait screen: about 0.274.
  const float halfH = std::tan(26.0f * 3.14159265f / 180.0f) * (720.0f / 1280.0f);
  // Backs the camera off until the row fits with a 0.6 margin each side, but never nearer than 9.
  // A row 4.2 wide needs 2.7 / 0.274, about 9.8; two doors at the same spacing would need 7.1 and
  // get 9.
  const float dist = std::max(9.0f, (rowWidth * 0.5f + 0.6f) / halfH);

  LooGames::StageOptions stage;
  // The height grows with the distance at nearly the slope of the 12 degree tilt, so the view
  // stays aimed at about the middle of the doors however far back the camera goes.
  stage.cameraPosition = {0, 1.2f + dist * 0.22f, -dist};
  stage.cameraEuler = {12, 0, 0};
  LooGames::MakeStage(tun, stage);

  // The restroom: a tiled back wall and a floor.
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("wallTile", Palette::PORCELAIN), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {8, 5});
  Shapes::MeshObject("BackWall", engine::MeshFactory::Box({30, 12, 0.3f}), tiles, {0, 5, 3.5f})
      ->SetLayer(IGNORE_RAYCAST);
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({30, 0.2f, 20}),
                     engine::Material::Create(tun.Colour("floor", Palette::COOL_GREY)), {0, -0.1f, 0})
      ->SetLayer(IGNORE_RAYCAST);

  GameObject* porta = GameObject::Create("Doors");
  GameObject* pivot = GameObject::Create("Pivot");
  const Color panel = tun.Colour("doorColor", Palette::WATER_BLUE);
  GameObject* gameGo = GameObject::Create("MemoryGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->CompleteScore = 1;
  game->ScoreEvent = GameViewChannels::Score();
  game->tfPorta = porta->transform;
  game->tfRotate = pivot->transform;
  game->LevelData = layout.swaps;
  for (int i = 0; i < layout.doors; ++i) {
    // Centres the row on x 0: three doors 1.5 apart stand at -1.5, 0 and 1.5. Door i lands at
    // listPos[i], the same numbering ReadDoors checked the swaps against.
    const float x = (i - (layout.doors - 1) * 0.5f) * spacing;
    game->listPos.push_back(BuildDoor(porta->transform, i, {x, 0, 0}, panel, i == layout.bobDoor));
  }
  // The one who needs the loo waits in front, facing the player.
  GameObject* bob = GameObject::Create("Bob");
  bob->transform->SetPosition({0, 0, -2.2f});
  bob->transform->SetEulerAngles({0, 180, 0});
  Shapes::EmojiObject("Picture", WALKING, 1.1f, {0, 0.6f, 0}, bob->transform)->SetLayer(IGNORE_RAYCAST);
  bob->SetLayer(IGNORE_RAYCAST);
  game->objBob = bob;
  GameObject* tut = Shapes::EmojiObject("Tutorial", EYES, 0.8f, {0, 3.1f, -0.5f});
  tut->SetLayer(IGNORE_RAYCAST);
  game->objTut = tut;
}

// Only records names and functions; no scene object exists until build is called, and each call of
// bot makes a fresh MemoryBot.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "MemoryGame";
  game.scenes = LooGames::NumberedScenes("Memory_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<MemoryBot>(); };
  return game;
}

}  // namespace MemoryGame
