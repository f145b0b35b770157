/*
 * Builds the catch level in code from the scene's tunables and describes the mini-game to the
 * registry. BuildLevel sets up the stage, the drag wall, the stack, the toilet and the reaction
 * face, then creates the controller and wires them into it. Drops are made later from templates
 * looked up by path, so the registration given in Describe has to run before play starts. The
 * toilet's animation clips are timed to match the controller's failure sequence.
 */
#include "games/PoopFallGame/Levels.h"

#include "framework/behaviours/ContentSwitch.h"
#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/PoopFallGame/Game.h"
#include "games/PoopFallGame/HUD.h"
#include "games/PoopFallGame/Plate.h"
#include "games/PoopFallGame/Stack.h"
#include "games/PoopFallGame/StackItem.h"
#include "games/PoopFallGame/bot/PoopFallBot.h"
#include "games/common/LevelBot.h"
#include "games/common/LevelRegistry.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/MiniGame.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace PoopFallGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

const char* const LEVELS[] = {"PoopFall_1", "PoopFall_2", "PoopFall_3"};
constexpr int IGNORE_RAYCAST = 2;  // items never take the pointer from the drag surface

// One kind of drop: its template path, picture and box size, and whether catching it is a failure.
// The fallback colour is handed to the picture builder along with the emoji.
struct ItemKind {
  const char* path;
  const char* emoji;
  float width, height;
  bool harmful;
  Color fallback;
};
// Each path is "PoopFall/" plus the name used for "item" in the level data, since ReadDrop builds
// the path that way. A new row therefore needs the same prefix to be reachable from a level file.
const ItemKind ITEM_KINDS[] = {
    {"PoopFall/Poop", engine::Emoji::POOP, 0.7f, 0.7f, false, Palette::POOP_BROWN},
    {"PoopFall/Paper", engine::Emoji::PAPER_ROLL, 0.6f, 0.7f, false, Palette::WHITE},
    {"PoopFall/Duck", engine::Emoji::DUCK, 0.7f, 0.7f, false, Color(1, 0.85f, 0.2f)},
    {"PoopFall/Germ", engine::Emoji::GERM, 0.7f, 0.7f, true, Palette::SUCCESS_GREEN},
    {"PoopFall/Bomb", "\xF0\x9F\x92\xA3", 0.7f, 0.7f, true, Palette::INK},
};

void RegisterItemTemplates() {
  for (const ItemKind& k : ITEM_KINDS) {
    // The builder runs later, whenever a drop is instantiated, so it captures its own copy of the
    // row.
    ItemKind kind = k;
    engine::Templates::Register(kind.path, [kind](GameObject& root) {
      root.SetLayer(IGNORE_RAYCAST);
      root.AddComponent<engine::BoxCollider>()->SetSize({kind.width, kind.height, 0.5f});
      // Raises the box by half its height so that its bottom lies on the pivot: a 0.7 high item
      // reaches from y 0 to 0.7.
      root.GetComponent<engine::BoxCollider>()->SetCenter({0, kind.height * 0.5f, 0});
      root.AddComponent<StackItem>()->isHarmful = kind.harmful;
      // The picture sits on the pivot at the bottom centre of the box.
      GameObject* pic = Shapes::EmojiObject("Picture", kind.emoji, kind.height * 1.15f, {0, kind.height * 0.5f, -0.05f},
                                            root.transform, kind.fallback);
      // The layer is set on the picture as well as the root, so that neither takes the pointer
      // from the wall behind.
      pic->SetLayer(IGNORE_RAYCAST);
      if (kind.harmful) {
        // A warning ring so a harmful item reads at a glance.
        GameObject* ring = Shapes::EmojiObject("Warning", "\xE2\x9D\x97", 0.35f, {0.38f, kind.height, -0.1f},
                                               root.transform, Palette::WARNING_RED);
        ring->SetLayer(IGNORE_RAYCAST);
      }
    });
  }
}

// The toilet: bowl, seat, tank and lid, pivot at the bottom centre.
GameObject* BuildToilet(engine::Transform* parent, float width, float height) {
  GameObject* root = GameObject::Create("Toilet", parent);
  root->SetLayer(IGNORE_RAYCAST);
  root->AddComponent<engine::BoxCollider>()->SetSize({width, height, 0.8f});
  root->GetComponent<engine::BoxCollider>()->SetCenter({0, height * 0.5f, 0});
  // The meshes and the animator live on this child, while the collider and StackItem stay on the
  // root. Shaking, shrinking or hiding the model therefore leaves the catching box alone.
  GameObject* model = GameObject::Create("Model", root->transform);
  auto porcelain = engine::Material::Create(Palette::PORCELAIN);
  auto white = engine::Material::Create(Palette::WHITE);
  auto grey = engine::Material::Create(Palette::COOL_GREY);
  // Sizes and positions are fractions of width and height, so the parts stay together when the
  // tunable width changes. With height 1.2 the base is 0.6 high and centred at 0.3, standing on y
  // 0, and the water at 1.02 lies just under the seat at 1.032.
  Shapes::MeshObject("Base", engine::MeshFactory::Cylinder(width * 0.28f, height * 0.5f, 24, width * 0.2f), porcelain,
                     {0, height * 0.25f, 0.1f}, model->transform);
  Shapes::MeshObject("Bowl", engine::MeshFactory::Cylinder(width * 0.5f, height * 0.35f, 28, width * 0.32f), porcelain,
                     {0, height * 0.66f, 0}, model->transform);
  Shapes::MeshObject("Seat", engine::MeshFactory::Torus(width * 0.42f, 0.07f, 32, 10), white, {0, height * 0.86f, 0},
                     model->transform);
  Shapes::MeshObject("Water", engine::MeshFactory::Cylinder(width * 0.36f, 0.02f, 28),
                     engine::Material::Create(Palette::WATER_BLUE), {0, height * 0.85f, 0}, model->transform);
  Shapes::MeshObject("Tank", engine::MeshFactory::Box({width * 0.8f, height * 0.55f, 0.3f}), porcelain,
                     {0, height * 1.05f, 0.45f}, model->transform);
  Shapes::MeshObject("Flush", engine::MeshFactory::Box({0.18f, 0.06f, 0.06f}), grey,
                     {width * 0.25f, height * 1.34f, 0.35f}, model->transform);
  // Every mesh gets the layer too, so a press on the toilet still reaches the drag surface.
  for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>()) r->gameObject->SetLayer(IGNORE_RAYCAST);
  // "die": a short shake-and-shrink held until the failure sequence hides the model and shows it
  // again (at 1 s and 1.2 s); "Idle" puts it back upright at full size.
  auto idle = std::make_shared<engine::AnimationClip>("ToiletIdle", 1.0f);
  // Idle sets position, rotation and scale because the die clip changes all three; leaving one out
  // could keep the model shifted, tilted or small.
  idle->AddCurve("", engine::AnimatedProperty::LOCAL_POSITION, {{0.0f, Vector3::zero()}});
  idle->AddCurve("", engine::AnimatedProperty::LOCAL_ROTATION, {{0.0f, Vector3::zero()}});
  idle->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE, {{0.0f, Vector3::one()}});
  auto die = std::make_shared<engine::AnimationClip>("ToiletDie", 1.0f);
  std::vector<engine::AnimationKey> shake, wobble;
  // Nine keys, 0.05 s apart, swing from side to side and fade out. The x offset starts at -0.12,
  // is 0.105 at 0.05 s and reaches 0 at 0.4 s, so the model ends centred and upright.
  for (int i = 0; i <= 8; ++i) {
    const float t = i * 0.05f, side = i % 2 ? 1.0f : -1.0f, fade = i < 8 ? 1.0f - i / 8.0f : 0.0f;
    shake.push_back({t, Vector3(side * 0.12f * fade, 0, 0)});
    wobble.push_back({t, Vector3(0, 0, side * 9.0f * fade)});
  }
  die->AddCurve("", engine::AnimatedProperty::LOCAL_POSITION, shake);
  die->AddCurve("", engine::AnimatedProperty::LOCAL_ROTATION, wobble);
  // A brief squash at 0.1 s, then a shrink to 0.45 by 0.6 s. The last key repeats that size up to
  // 1 s, the moment the failure sequence hides the model, so it isn't seen growing back.
  die->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE,
                {{0.0f, Vector3::one()},
                 {0.1f, Vector3(1.12f, 0.9f, 1.12f)},
                 {0.6f, Vector3(0.45f, 0.45f, 0.45f)},
                 {1.0f, Vector3(0.45f, 0.45f, 0.45f)}});
  auto controller = std::make_shared<engine::AnimatorController>();
  // Game::FailureSequence fires this trigger by name, so both places must use the same word. Die
  // can be entered from any state and leaves for Idle when its clip ends.
  controller->AddTrigger("die");
  engine::AnimatorLayer& base = controller->AddLayer("Base");
  base.AddState("Idle", idle, true);
  base.AddState("Die", die).AddExitTransition("Idle");
  base.AddAnyStateTransition("Die").When("die");
  model->AddComponent<engine::Animator>(controller);
  return root;
}

// Missing keys get defaults, so an empty object gives a Poop falling at 2 with range 0.5 and speed
// 0.4. These differ from the defaults in DropItem itself. A key that is present with the wrong
// type isn't replaced: value() throws. The item name isn't checked here; a path without a usable
// template is logged by AddDropItem.
Game::DropItem ReadDrop(const nlohmann::json& j) {
  Game::DropItem d;
  d.itemTemplate = std::string("PoopFall/") + j.value("item", std::string("Poop"));
  d.fallSpeed = j.value("fallSpeed", 2.0f);
  d.slidePingPongRange = j.value("range", 0.5f);
  d.slidePingPongSpeed = j.value("speed", 0.4f);
  return d;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const float camY = 3.6f;

  LooGames::StageOptions stageOptions;
  stageOptions.cameraPosition = {0, camY, -10};
  stageOptions.lightEuler = {40, -30, 0};
  stageOptions.lightIntensity = 0.9f;
  stageOptions.ambient = Color(0.52f, 0.52f, 0.56f);
  LooGames::MakeStage(tun, stageOptions);

  // Floor and back wall; the wall's front face is the drag surface.
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("wallTile", Color(1.0f, 0.93f, 0.85f)), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {6, 8});
  // The box is 1 high and centred at -0.5, which puts its top at y 0, the height at which
  // Stack::CheckFallingItem treats an item as having reached the floor.
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({16, 1, 6}), engine::Material::Create(Palette::COOL_GREY),
                     {0, -0.5f, 1.5f});
  // Centred at z 1.2 and 0.2 deep, the wall has its front at 1.1, behind the toilet and the drops
  // as seen from the camera at z -10. Their layer lets the pointer through to it.
  GameObject* wall = Shapes::MeshObject("DragSurface", engine::MeshFactory::Box({16, 20, 0.2f}), tiles, {0, 6, 1.2f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({16, 20, 0.2f});

  GameObject* levelRoot = GameObject::Create("Level");
  // Drops get a parent beside the stack, not under it, so dragging the toilet doesn't carry the
  // falling item along.
  GameObject* itemRootGo = GameObject::Create("ItemRoot", levelRoot->transform);
  GameObject* stackParent = GameObject::Create("StackParent", levelRoot->transform);
  GameObject* stackGo = GameObject::Create("Stack", stackParent->transform);
  auto* stack = stackGo->AddComponent<Stack>();
  // Limits the slide to both sides of the centre. With 2 and a toilet 1.5 wide, the catching box
  // can cover x from -2.75 to 2.75.
  stack->offsetRange = tun.Float("offsetRange", 2.0f);

  // Created without a parent; Game::BeginGame attaches it to the stack through the plate
  // reference.
  GameObject* toiletGo = BuildToilet(nullptr, tun.Float("toiletWidth", 1.5f), 1.2f);
  auto* toilet = toiletGo->AddComponent<StackItem>();
  // Splash over the bowl at every catch.
  GameObject* splash = GameObject::Create("Splash", toiletGo->transform);
  splash->transform->SetLocalPosition({0, 1.1f, -0.2f});
  auto* ps = splash->AddComponent<engine::ParticleSystem>();
  ps->startColor = Color(0.75f, 0.9f, 1.0f, 0.9f);
  ps->startSpeed = 2.5f;
  ps->startSize = 0.14f;
  ps->rateOverTime = 0;
  ps->loop = false;
  ps->duration = 0.3f;
  ps->gravityModifier = 0.8f;
  ps->startLifetime = 0.5f;
  auto* plateItem = toiletGo->AddComponent<PlateItem>();
  plateItem->objWater = splash;

  // The reaction face beside the top of the screen.
  GameObject* face = GameObject::Create("Face");
  face->transform->SetPosition({-1.8f, 7.0f, -0.5f});
  auto* faceRenderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = faceRenderer;
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, 0.9f, Palette::WARNING_RED));
  emoji->_listAngry = {Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 0.9f, Palette::WARNING_RED)};
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x8D", 0.9f, Palette::SUCCESS_GREEN),
                       Shapes::EmojiSprite("\xF0\x9F\xA5\xB3", 0.9f, Palette::SUCCESS_GREEN)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>();
  // The starting face is the first in the list, which the loop above has just filled.
  faceRenderer->sprite = emoji->_listEmoji.front();

  GameObject* gameGo = GameObject::Create("PoopFallGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::SCORE;
  // Each catch adds one point, and Game::OnScore declares the win once the score reaches this
  // number.
  game->CompleteScore = tun.Int("CompleteScore", 5);
  game->ScoreEvent = GameViewChannels::Score();  // the game view listens here
  plateItem->scoreEvent = game->ScoreEvent;
  game->stack = stack;
  // The plate is the toilet itself, so tilting turns the whole toilet, and it is also the item
  // that drops are tested against.
  game->plate = toilet;
  game->dropHeight = tun.Float("dropHeight", 7.0f);
  // Found by name, so BuildToilet must keep calling the child "Model". The failure sequence hides
  // the animator's own object, which is why this has to be the child and not the root.
  game->_animToilet = toiletGo->transform->Find("Model")->gameObject->GetComponent<engine::Animator>();
  game->_emoji = emoji;
  game->itemRoot = itemRootGo->transform;
  // A missing or non-array list adds nothing, and entries that aren't objects are skipped.
  if (tun.Raw().contains("dropItems") && tun.Raw()["dropItems"].is_array())
    for (const auto& j : tun.Raw()["dropItems"])
      if (j.is_object()) game->dropItems.push_back(ReadDrop(j));
  // Keeps the list from being empty, since the controller can't spawn from an empty one and takes
  // the index modulo its size.
  if (game->dropItems.empty()) game->dropItems.push_back(ReadDrop(nlohmann::json::object()));
  // Sits on the same object as the wall's collider, and passes the pointer events on to the
  // controller.
  wall->AddComponent<DragSurface>()->game = game;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "PoopFallGame";
  game.scenes = LooGames::NumberedScenes("PoopFall_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<PoopFallBot>(); };
  // Run this before a level begins: the controller asks for the drops and the heads-up view by
  // template name.
  game.registerTemplates = [] {
    RegisterItemTemplates();
    RegisterHudTemplate();
  };
  return game;
}

}  // namespace PoopFallGame
