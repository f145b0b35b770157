/*
 * Turns a level's tunables into a playable scene. ReadSlaps yields one slap count per character,
 * and BuildLevel arranges the stage, the line, the hand, the swipe hint and the touch surface
 * around one Game. BuildCharacter assembles a SlapItem with its animator, number and bar, while
 * the two controller functions supply the animations that triggers start later. Game has to exist
 * before the characters go into its listSlap and before the surface callbacks take a reference to
 * it. Describe hands scenes, builder and bot over as one MiniGame.
 */
#include "games/PoopSlapGame/Levels.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/events/GameViewChannels.h"
#include "games/PoopSlapGame/Game.h"
#include "games/PoopSlapGame/ProgressClip.h"
#include "games/PoopSlapGame/SlapItem.h"
#include "games/PoopSlapGame/bot/PoopSlapBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/SwipeSurface.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/TextMesh.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace PoopSlapGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace MF = engine::MeshFactory;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// Replaces a bad entry and fills an empty line. Both Reject messages in ReadSlaps spell out the 2,
// so they have to change with it.
constexpr int DEFAULT_SLAPS = 2;
const char* const HAND = "\xF0\x9F\xA4\x9A";
const char* const SWIPE = "\xE2\x86\x94\xEF\xB8\x8F";
const Color ACCENT = Color::FromHex(0xFF9F1C);

// Built on the first call and shared afterwards, so an edit to a clip shows on every character.
// The trigger names are the ones SlapItem sets.
std::shared_ptr<engine::AnimatorController> CharacterController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    for (const char* t : {"turn", "slap", "slap_left", "out", "out_left"}) ctl->AddTrigger(t);
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f);
    // The first and last keys are equal, so the looping clip has no jump where it restarts.
    idle->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                   {{0, Vector3::one()}, {0.5f, Vector3(1.04f, 0.96f, 1)}, {1.0f, Vector3::one()}});
    base.AddState("Idle", idle, true);
    auto turn = std::make_shared<engine::AnimationClip>("Turn", 0.3f);
    turn->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                   {{0, Vector3::one()}, {0.15f, Vector3(1.15f, 1.15f, 1)}, {0.3f, Vector3::one()}});
    base.AddState("Turn", turn).AddExitTransition("Idle");
    for (int side = 0; side < 2; ++side) {
      const float s = side == 0 ? 1.0f : -1.0f;  // slapped from the right leans left, and back
      auto slap = std::make_shared<engine::AnimationClip>(side == 0 ? "Slap" : "SlapLeft", 0.4f);
      // The hit takes 0.08 s and the recovery the remaining 0.32 s. Side 0 tilts by 28 degrees and
      // shifts to x = -0.35; side 1 mirrors both, to -28 degrees and x = 0.35.
      slap->AddCurve("", AnimatedProperty::LOCAL_ROTATION,
                     {{0, Vector3::zero()}, {0.08f, Vector3(0, 0, 28 * s)}, {0.4f, Vector3::zero()}});
      slap->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                     {{0, Vector3::zero()}, {0.08f, Vector3(-0.35f * s, 0, 0)}, {0.4f, Vector3::zero()}});
      // Registered under the clip's name, so the names chosen above must match the targets of the
      // any-state transitions below.
      base.AddState(slap->name, slap).AddExitTransition("Idle");
      auto out = std::make_shared<engine::AnimationClip>(side == 0 ? "Out" : "OutLeft", 0.7f);
      out->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                    {{0, Vector3::zero()}, {0.7f, Vector3(-4.5f * s, 2.2f, 0.5f)}});
      out->AddCurve("", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3::zero()}, {0.7f, Vector3(0, 0, 340 * s)}});
      // Full size until 0.55 s, then down to nothing at 0.7 s. Unlike the slaps, this state gets
      // no exit transition, so a character knocked out does not come back to Idle.
      out->AddCurve("", AnimatedProperty::LOCAL_SCALE, {{0, Vector3::one()}, {0.55f, Vector3::one()}, {0.7f, Vector3::zero()}});
      base.AddState(out->name, out);
    }
    // Leaving from any state lets a slap start while Turn or an earlier slap is still playing,
    // without waiting for Idle.
    base.AddAnyStateTransition("Turn").When("turn");
    base.AddAnyStateTransition("Slap").When("slap");
    base.AddAnyStateTransition("SlapLeft").When("slap_left");
    base.AddAnyStateTransition("Out").When("out");
    base.AddAnyStateTransition("OutLeft").When("out_left");
    return ctl;
  }();
  return c;
}

std::shared_ptr<engine::AnimatorController> HandController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("slap");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto rest = std::make_shared<engine::AnimationClip>("Rest", 1.0f);
    // BuildLevel gives the Swing object no position of its own, so this constant curve is what
    // keeps the resting hand 1.9 units to the side.
    rest->AddCurve("", AnimatedProperty::LOCAL_POSITION, {{0, Vector3(1.9f, 0, 0)}, {1.0f, Vector3(1.9f, 0, 0)}});
    base.AddState("Rest", rest, true);
    // Swings in from its side, hits at 0.4 s, and goes back.
    auto slap = std::make_shared<engine::AnimationClip>("Slap", 0.6f);
    // Draws back from 1.9 to 2.3 in 0.25 s, then covers 1.75 units in 0.15 s to reach 0.55. It
    // ends at the rest position, so the change to Rest does not jump.
    slap->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3(1.9f, 0, 0)}, {0.25f, Vector3(2.3f, 0.1f, 0)}, {0.4f, Vector3(0.55f, 0, 0)}, {0.6f, Vector3(1.9f, 0, 0)}});
    slap->AddCurve("", AnimatedProperty::LOCAL_ROTATION,
                   {{0, Vector3::zero()}, {0.25f, Vector3(0, 0, -20)}, {0.4f, Vector3(0, 0, 25)}, {0.6f, Vector3::zero()}});
    base.AddState("Slap", slap).AddExitTransition("Rest");
    base.AddAnyStateTransition("Slap").When("slap");
    return ctl;
  }();
  return c;
}

// Takes z, the place along the line, before x, the sideways offset. The root holds that place and
// the animator sits on the Model child: the clips write local positions around zero, which on the
// root would pull the character out of line.
SlapItem* BuildCharacter(engine::Transform* rig, int index, int slaps, float z, float x) {
  GameObject* root = GameObject::Create("Slap" + std::to_string(index + 1), rig);
  root->transform->SetLocalPosition({x, 0, z});
  GameObject* model = GameObject::Create("Model", root->transform);
  Shapes::EmojiObject("Poop", engine::Emoji::POOP, 1.5f, {0, 0.75f, 0}, model->transform, Palette::POOP_BROWN);
  auto* item = root->AddComponent<SlapItem>();
  // Has to be set before BeginGame, which copies it into maxTap as the measure of a full bar.
  item->TimeTap = slaps;
  // This is the animator of the character's own model; the one that swings the hand goes to Game's
  // _handAnim in BuildLevel.
  item->_handAnimator = model->AddComponent<engine::Animator>(CharacterController());

  GameObject* number = GameObject::Create("Number", root->transform);
  number->transform->SetLocalPosition({0, 2.05f, -0.05f});
  auto* text = number->AddComponent<engine::TextMesh>();
  text->fontSize = 72;
  text->characterSize = 0.008f;
  text->outline = 3;
  text->outlineColor = Palette::INK;
  item->lTextNumber = text;

  GameObject* bar = GameObject::Create("Progress", root->transform);
  bar->transform->SetLocalPosition({0, 1.68f, -0.05f});
  // The parts below are sized before this scale: a fill of 2.55 ends up 1.02 units wide.
  bar->transform->SetLocalScale(Vector3::one() * 0.4f);
  Shapes::MeshObject("Frame", MF::Box({2.75f, 0.42f, 0.05f}), engine::Material::Create(Palette::INK), {0, 0, 0.03f},
                     bar->transform);
  // The width must equal the length of SlapItem::DETALX, which ProgressClip takes as the full
  // width. The frame's 2.75 leaves a border of 0.1 at either end.
  GameObject* visible = Shapes::MeshObject("Fill", MF::Box({2.55f, 0.26f, 0.05f}),
                                           engine::Material::Create(Palette::SUCCESS_GREEN), {0, 0, -0.02f}, bar->transform);
  // An empty object that carries only a position: SlapItem tweens its x, and ProgressClip turns
  // that x into the fill's scale and place.
  GameObject* logical = GameObject::Create("MovingProgress", bar->transform);
  auto* clip = bar->AddComponent<ProgressClip>();
  clip->movingProgress = logical->transform;
  clip->visibleFill = visible->transform;
  item->movingProgress = logical->transform;
  item->objProgress = bar;
  return item;
}

}  // namespace

// Returns at least one count, each entry replaced rather than dropped when it is bad, so the line
// keeps its length. For example, [3, 0, "x"] gives 3, 2, 2 and rejects slaps[1] and slaps[2]. A
// value written as 3.0 is rejected too, because the parser stores it as a float.
std::vector<int> ReadSlaps(const LooGames::LevelTunables& tun) {
  std::vector<int> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("slaps") && raw["slaps"].is_array()) {
    int i = 0;
    for (const auto& j : raw["slaps"]) {
      // The index advances for bad entries as well, so the message names the position in the level
      // file.
      const std::string at = "slaps[" + std::to_string(i++) + "]";
      // A character needing no slap shows an empty bar (a zero divisor) and takes slaps for ever.
      if (!j.is_number_integer() || j.get<int>() < 1) {
        tun.Reject(at, "needs a whole number of slaps, at least 1; 2 instead");
        out.push_back(DEFAULT_SLAPS);
        continue;
      }
      out.push_back(j.get<int>());
    }
  }
  // Also reached when "slaps" is missing or is not an array.
  if (out.empty()) {
    tun.Reject("slaps", "needs at least one character; one of 2 slaps instead");
    out.push_back(DEFAULT_SLAPS);
  }
  return out;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const std::vector<int> slaps = ReadSlaps(tun);
  const float spacing = tun.Float("spacing", 2.6f);

  LooGames::StageOptions stage;
  stage.cameraPosition = {0, 4.6f, -6.8f};
  stage.cameraEuler = {24, 0, 0};
  stage.fieldOfView = 56;
  LooGames::Stage made = LooGames::MakeStage(tun, stage);
  auto* shake = made.camera->gameObject->AddComponent<Brivolt::CameraShake>();
  shake->camTransform = made.camera->transform;
  shake->shakeAmount = 0.25f;

  const Color wall = tun.Colour("wall", Color::FromHex(0xFFE8C2));
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, wall, Palette::COOL_GREY));
  // 8 by 4 repeats on a 24 by 12 wall make each repeat 3 by 3 units, which keeps the tiles square.
  tiles->SetTextureScale("_MainTex", {8, 4});
  Shapes::MeshObject("BackWall", MF::Box({24, 12, 0.3f}), tiles, {0, 5, 16});
  Shapes::MeshObject("Floor", MF::Box({24, 0.2f, 30}), engine::Material::Create(Color::FromHex(0xDCE3EA)), {0, -0.1f, 6});
  // A carpet strip marks the line.
  Shapes::MeshObject("Carpet", MF::Box({1.8f, 0.02f, 30}), engine::Material::Create(ACCENT), {0, 0.01f, 6});

  GameObject* gameGo = GameObject::Create("PoopSlapGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->_shakeCamera = shake;
  GameObject* rig = GameObject::Create("Line");
  game->MovingObject = rig->transform;
  for (size_t i = 0; i < slaps.size(); ++i) {
    // The first character stands centred in front of the hand; the others are shifted by up to 0.6
    // to either side. With a spacing of 2.6 they stand at z = 0, 2.6, 5.2 and so on, and listSlap
    // keeps that order.
    const float x = i == 0 ? 0.0f : engine::Random::Range(-0.6f, 0.6f);
    game->listSlap.push_back(BuildCharacter(rig->transform, static_cast<int>(i), slaps[i], spacing * static_cast<float>(i), x));
  }
  // One point per character: SlapItem::OnSwipe reports each knock-out to Game::OnScore.
  game->CompleteScore = static_cast<int>(slaps.size());

  GameObject* hand = GameObject::Create("Hand");
  // Half a unit nearer the camera than the first character, which stands at z = 0.
  hand->transform->SetPosition({0, 1.0f, -0.5f});
  GameObject* swing = GameObject::Create("Swing", hand->transform);
  Shapes::EmojiObject("Palm", HAND, 1.1f, {0, 0, 0}, swing->transform, Color::FromHex(0xF2C18D));
  game->_handAnim = swing->AddComponent<engine::Animator>(HandController());
  game->objHand = hand;
  GameObject* hint = GameObject::Create("SwipeHint");
  hint->transform->SetPosition({0, 0.15f, -1.4f});
  Shapes::EmojiObject("Arrows", SWIPE, 0.8f, {0, 0, 0}, hint->transform);
  game->objSwipe = hint;
  // Starts hidden; Game holds the reference through objSwipe.
  hint->SetActive(false);

  LooGames::SwipeSurface* surface = LooGames::SwipeSurface::Create();
  // The callbacks capture a copy of this reference instead of the raw pointer, so a touch that
  // arrives after the Game is gone does nothing.
  engine::Ref<Game> ref(game);
  surface->onDown = [ref](Vector3 p) { if (Game* g = ref.Get()) g->OnTouch(p); };
  surface->onUp = [ref](Vector3 p) { if (Game* g = ref.Get()) g->OnSlap(p); };
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "PoopSlapGame";
  game.scenes = LooGames::NumberedScenes("PoopSlap_", 3);
  game.build = BuildLevel;
  // Each call makes a new bot, so its swipe step and side start afresh.
  game.bot = [] { return std::make_unique<PoopSlapBot>(); };
  return game;
}

}  // namespace PoopSlapGame
