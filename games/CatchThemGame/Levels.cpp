/*
 * Turns a scene name and its tunables into a playable catch-the-drops scene. BuildLevel makes the
 * Game component first, fills in checked values, then places the wall, the path, the hand and the
 * extras, handing Game references to the parts it drives. ReadDrops supplies the drop list and
 * relies on templates registered beforehand. HandController builds the hand's animation, whose
 * object paths have to match the names BuildLevel gives the hand's children. Describe hands all of
 * this to the mini-game framework.
 */
#include "games/CatchThemGame/Levels.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/CatchThemGame/DropItems.h"
#include "games/CatchThemGame/Game.h"
#include "games/CatchThemGame/bot/CatchThemBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace CatchThemGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr int IGNORE_RAYCAST = 2;
const char* const OPEN_HAND = "\xE2\x9C\x8B";
const char* const FIST = "\xE2\x9C\x8A";
const char* const POINTING = "\xF0\x9F\x91\x86";
// Local x of the arm at full stretch. The hand stands at x 1.9, so the fist stops at 1.9 - 1.55 =
// 0.35, just right of the path at x 0.
constexpr float REACH = -1.55f;

// The hand: "active" and "win" reach into the chute's path with a fist, "idle" opens it back.
std::shared_ptr<engine::AnimatorController> HandController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("active");
    ctl->AddTrigger("win");
    ctl->AddTrigger("idle");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    // The arm drifts out by (0.05, 0.08) at half a second and is back at zero after one, so a
    // repeat starts without a jump.
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f);
    idle->AddCurve("Arm", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3::zero()}, {0.5f, Vector3(0.05f, 0.08f, 0)}, {1.0f, Vector3::zero()}});
    // ACTIVE curves use a whole vector as a switch: one shows the object, zero hides it. Both
    // clips set Open and Fist, so neither picture is left over from the state before.
    idle->AddCurve("Arm/Open", AnimatedProperty::ACTIVE, {{0, Vector3::one()}});
    idle->AddCurve("Arm/Fist", AnimatedProperty::ACTIVE, {{0, Vector3::zero()}});
    base.AddState("Idle", idle, true);
    // The clip has no way back: the arm returns when "idle" fires and the Idle clip writes its
    // position again.
    auto reach = std::make_shared<engine::AnimationClip>("Reach", 0.1f);
    reach->AddCurve("Arm", AnimatedProperty::LOCAL_POSITION, {{0, Vector3::zero()}, {0.1f, Vector3(REACH, 0, 0)}});
    reach->AddCurve("Arm/Open", AnimatedProperty::ACTIVE, {{0, Vector3::zero()}});
    reach->AddCurve("Arm/Fist", AnimatedProperty::ACTIVE, {{0, Vector3::one()}});
    base.AddState("Active", reach);
    base.AddState("Win", reach);
    base.AddAnyStateTransition("Active").When("active");
    base.AddAnyStateTransition("Win").When("win");
    base.AddAnyStateTransition("Idle").When("idle");
    return ctl;
  }();
  return c;
}

}  // namespace

// Keeps the listed order and repeats. For example ["Paper", 5] gives just "CatchThem/Paper", as 5
// is not a string. A name counts only if its template is registered already, so the registration
// set in Describe has to run before a level is built.
std::vector<std::string> ReadDrops(const LooGames::LevelTunables& tun) {
  std::vector<std::string> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("drops") && raw["drops"].is_array())
    for (const auto& j : raw["drops"]) {
      const std::string name = j.is_string() ? "CatchThem/" + j.get<std::string>() : std::string();
      if (name.empty() || !engine::Templates::IsRegistered(name)) {
        tun.Reject("drops", "'" + j.dump() + "' names no thing to drop; left out");
        continue;
      }
      out.push_back(name);
    }
  if (out.empty()) {
    tun.Reject("drops", "needs at least one thing to drop; a paper roll instead");
    out.push_back("CatchThem/Paper");
    return out;
  }
  // Dirty is spelled out here as Poop and Germ, and any other name counts as good. A new dirty
  // template must join this test, or a list of nothing else would pass. {Poop, Germ} comes back as
  // {Poop, Germ, Paper}.
  bool anyGood = false;
  for (const std::string& name : out) anyGood = anyGood || (name != "CatchThem/Poop" && name != "CatchThem/Germ");
  if (!anyGood) {
    tun.Reject("drops", "holds only dirty things, so nothing can score; a paper roll added");
    out.push_back("CatchThem/Paper");
  }
  return out;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::StageOptions options;
  options.cameraPosition = {0, 9.6f, -12};
  LooGames::Stage stage = LooGames::MakeStage(tun, options);

  GameObject* gameGo = GameObject::Create("CatchThemGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  game->WrongEvent = GameViewChannels::Wrong();
  game->objDrops = ReadDrops(tun);
  game->DelayTime = tun.Float("delay", 1.0f);
  // Written as a negated >= so that NaN is rejected as well; a plain < 0 would let it through. The
  // drag check below has the same form.
  if (!(game->DelayTime >= 0)) {
    tun.Reject("delay", "must not be negative; 1 s instead");
    game->DelayTime = 1;
  }
  game->dropDrag = tun.Float("drag", 0.0f);
  if (!(game->dropDrag >= 0 && game->dropDrag < 1)) {
    tun.Reject("drag",
               "is the share of speed lost each second, from 0 up to (not including) 1, where things "
               "would hang in the air; none instead");
    game->dropDrag = 0;
  }
  game->CompleteScore = tun.Int("target", 3);
  if (game->CompleteScore < 1) {
    tun.Reject("target", "needs at least one catch to win; 3 instead");
    game->CompleteScore = 3;
  }
  if (tun.Bool("shake", true)) game->_shakeCamera = stage.camera->gameObject->AddComponent<Brivolt::CameraShake>();

  // The wall is the play area: a tap anywhere on it grabs.
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("wallTile", Palette::PORCELAIN), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {6, 10});
  GameObject* wall = Shapes::MeshObject("BackWall", engine::MeshFactory::Box({16, 24, 0.4f}), tiles, {0, 9, 3});
  // Same size as the mesh, centred at y 9: it covers heights -3 to 21, so the chute, the zone and
  // the toilet all lie within the tappable area.
  wall->AddComponent<engine::BoxCollider>()->SetSize({16, 24, 0.4f});
  wall->AddComponent<TapSurface>()->game = game;
  // The catch zone, marked on the wall behind the path.
  Shapes::MeshObject("Zone", engine::MeshFactory::Box({2.2f, game->MaxY - game->MinY, 0.05f}),
                     engine::Material::Create(tun.Colour("zone", Color(0.62f, 0.88f, 0.66f))),
                     {0, (game->MaxY + game->MinY) * 0.5f, 2.75f})
      ->SetLayer(IGNORE_RAYCAST);
  // The chute the things come out of.
  Shapes::MeshObject("Chute", engine::MeshFactory::Cylinder(0.8f, 2.4f, 32),
                     engine::Material::Create(tun.Colour("chute", Color(0.55f, 0.6f, 0.66f))), {0, 15.2f, 0})
      ->SetLayer(IGNORE_RAYCAST);
  // From the default height of 13.6 a thing falls 2.6 units before it enters the zone at 11, and
  // has fallen 6.4 when it leaves at 7.2.
  GameObject* drop = GameObject::Create("DropPoint");
  drop->transform->SetPosition({0, tun.Float("dropHeight", 13.6f), 0});
  game->tfDrop = drop->transform;
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 2.2f, {0, 4.7f, 0.8f})->SetLayer(IGNORE_RAYCAST);
  GameObject* water = GameObject::Create("MessPoint");
  water->transform->SetPosition({1.0f, 4.3f, -0.6f});
  game->tfWater = water->transform;

  // The hand beside the path, at the zone's height.
  GameObject* hand = GameObject::Create("Hand");
  hand->transform->SetPosition({1.9f, (game->MaxY + game->MinY) * 0.5f, -0.2f});
  GameObject* arm = GameObject::Create("Arm", hand->transform);
  Shapes::EmojiObject("Open", OPEN_HAND, 1.5f, {0, 0, 0}, arm->transform)->SetLayer(IGNORE_RAYCAST);
  GameObject* fist = Shapes::EmojiObject("Fist", FIST, 1.4f, {0, 0, 0}, arm->transform);
  fist->SetLayer(IGNORE_RAYCAST);
  fist->SetActive(false);
  GameObject* hold = GameObject::Create("Hold", arm->transform);
  // The held thing sits at (0.21, 0.081, 0.871) here: turned round so that is in front of the fist, on the path.
  hold->transform->SetLocalPosition({-REACH - 1.9f + Game::HOLD_X, -Game::HOLD_Y, Game::HOLD_Z});
  // At full reach Hold is at x 1.9 - 1.55 - 0.14 = 0.21. The half turn flips the held offset's x
  // and z, so 0.21 becomes -0.21 and the thing ends at x 0; the y and z offsets cancel too. REACH
  // and the HOLD values feed in by name, but the 1.9 repeats the hand's x and must change with it.
  hold->transform->SetLocalEulerAngles({0, 180, 0});
  game->tfHand = hold->transform;
  game->_handAnim = hand->AddComponent<engine::Animator>(HandController());

  if (tun.Bool("duck", true)) {
    GameObject* spot = GameObject::Create("DuckSpot");
    spot->transform->SetPosition({-2.1f, 5.4f, -0.8f});
    GameObject* duck = GameObject::Create("Duck", spot->transform);
    duck->transform->SetLocalPosition({0, -2, 0});
    Shapes::EmojiObject("Picture", engine::Emoji::DUCK, 1.1f, {0, 0, 0}, duck->transform, Color(1, 0.85f, 0.2f));
    GameObject* face = GameObject::Create("Face", duck->transform);
    face->transform->SetLocalPosition({0.1f, 0.95f, 0});
    auto* emoji = face->AddComponent<Brivolt::Emoji>();
    emoji->_sprireRender = face->AddComponent<engine::SpriteRenderer>();
    emoji->_listAngry = {Shapes::EmojiSprite(engine::Emoji::ANGRY, 0.8f, Palette::WARNING_RED),
                         Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 0.8f, Palette::WARNING_RED)};
    emoji->_animEmoji = face->AddComponent<engine::Animator>(LooGames::Shapes::FacePopController());
    game->objDuck = duck;
    game->_emoji = emoji;
  }

  GameObject* tut = Shapes::EmojiObject("Tutorial", POINTING, 1.2f, {0.4f, 6.3f, -0.8f});
  tut->SetLayer(IGNORE_RAYCAST);
  game->objTut = tut;
}

// The count has to match the level scenes: a fourth level needs a 4 here. registerTemplates must
// be set, since ReadDrops rejects unregistered names. Each call of bot makes a fresh one.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "CatchThemGame";
  game.scenes = LooGames::NumberedScenes("CatchThem_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<CatchThemBot>(); };
  game.registerTemplates = RegisterDropTemplates;
  return game;
}

}  // namespace CatchThemGame
