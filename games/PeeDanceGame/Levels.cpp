/*
 * Builds a playable dance scene from its tunables. ReadStages turns the raw JSON into usable
 * stages, reporting and replacing bad values, and BuildLevel then creates the Game, the room, the
 * toilet, the two figures and the effects, storing in Game the references it drives. The
 * controllers are made in code and find parts by object path, so the names given to the objects
 * and the paths in the clips must agree. Describe hands the scene names, the builder and the bot
 * to the caller.
 */
#include "games/PeeDanceGame/Levels.h"

#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/PeeDanceGame/bot/PeeDanceBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace PeeDanceGame {

using engine::AnimatedProperty;
using engine::AnimationKey;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// The floor and the pose card go on this layer so that a press over them can still reach the wall,
// which holds the tap handler.
constexpr int IGNORE_RAYCAST = 2;
constexpr float DANCE_SECONDS = 2.0f;
// Game plays a stage by its animation name, so each entry needs a state of the same name in
// FigureController.
const char* const DANCES[] = {"Dance1", "Dance2", "Dance3"};
const char* const SPARKLES = "\xE2\x9C\xA8";

// Keys at even steps over one dance cycle, for a part's z rotation.
std::vector<AnimationKey> Turns(std::initializer_list<float> degrees) {
  std::vector<AnimationKey> keys;
  // Nine values make eight steps of 0.25 seconds, the first key at 0 and the last at 2. The first
  // and last values of a list should be equal, or the part jumps when the dance loops.
  const float step = DANCE_SECONDS / static_cast<float>(degrees.size() - 1);
  float t = 0;
  for (float d : degrees) {
    keys.push_back({t, Vector3(0, 0, d)});
    t += step;
  }
  return keys;
}

std::shared_ptr<engine::AnimationClip> Dance(const char* name, std::initializer_list<float> armL,
                                             std::initializer_list<float> armR, std::initializer_list<float> legL,
                                             std::initializer_list<float> legR, std::initializer_list<float> hips) {
  auto clip = std::make_shared<engine::AnimationClip>(name, DANCE_SECONDS);
  // These paths start at the object carrying the Animator and must match the names that
  // BuildFigure gives to the joints.
  clip->AddCurve("Hips/Torso/ArmL", AnimatedProperty::LOCAL_ROTATION, Turns(armL));
  clip->AddCurve("Hips/Torso/ArmR", AnimatedProperty::LOCAL_ROTATION, Turns(armR));
  clip->AddCurve("Hips/LegL", AnimatedProperty::LOCAL_ROTATION, Turns(legL));
  clip->AddCurve("Hips/LegR", AnimatedProperty::LOCAL_ROTATION, Turns(legR));
  clip->AddCurve("Hips", AnimatedProperty::LOCAL_ROTATION, Turns(hips));
  return clip;
}

// The figures' dances, in z degrees per part over eight steps of the cycle (the same for Bob
// and the target figure, so a frozen pose is one Bob passes through).
std::shared_ptr<engine::AnimatorController> FigureController() {
  // Built on the first call and shared by later ones, so a change to a clip affects both figures.
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("run");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    // A pose time picks a column of these lists: 0.25 is two steps in, the third value, so Dance1
    // there has the left arm at -165, the right arm at 20 and both legs at 8 degrees.
    base.AddState("Dance1",
                  Dance("Dance1", {-10, -90, -165, -90, -10, -30, -90, -40, -10}, {10, 30, 20, 90, 165, 90, 90, 40, 10},
                        {0, 0, 8, 0, 0, 0, -8, 0, 0}, {0, 0, 8, 0, 0, 0, -8, 0, 0}, {0, 6, 0, -6, 0, 6, 0, -6, 0}),
                  true);
    base.AddState(
        "Dance2",
        Dance("Dance2", {-20, -150, -60, -20, -20, -90, -60, -150, -20}, {20, 20, 60, 150, 20, 90, 60, 150, 20},
              {0, 25, 0, 0, 0, 0, 0, 20, 0}, {0, 0, 0, -25, 0, 0, 0, -20, 0}, {0, -12, 0, 12, 0, -12, 0, 12, 0}),
        true);
    base.AddState(
        "Dance3",
        Dance("Dance3", {-90, -90, -130, -90, -160, -45, -90, -20, -90}, {90, 90, 45, 90, 160, 130, 90, 20, 90},
              {0, 60, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, -60, 0}, {0, 10, 0, 0, 0, -10, 0, 0, 0}),
        true);
    // Limbs swing about x here, forwards and back, with each arm opposite the leg on its side. The
    // arms keep 10 degrees of z so that they stay clear of the body.
    auto run = std::make_shared<engine::AnimationClip>("Run", 0.4f);
    run->AddCurve("Hips/LegL", AnimatedProperty::LOCAL_ROTATION,
                  {{0, Vector3(35, 0, 0)}, {0.2f, Vector3(-35, 0, 0)}, {0.4f, Vector3(35, 0, 0)}});
    run->AddCurve("Hips/LegR", AnimatedProperty::LOCAL_ROTATION,
                  {{0, Vector3(-35, 0, 0)}, {0.2f, Vector3(35, 0, 0)}, {0.4f, Vector3(-35, 0, 0)}});
    run->AddCurve("Hips/Torso/ArmL", AnimatedProperty::LOCAL_ROTATION,
                  {{0, Vector3(-30, 0, -10)}, {0.2f, Vector3(30, 0, -10)}, {0.4f, Vector3(-30, 0, -10)}});
    run->AddCurve("Hips/Torso/ArmR", AnimatedProperty::LOCAL_ROTATION,
                  {{0, Vector3(30, 0, 10)}, {0.2f, Vector3(-30, 0, 10)}, {0.4f, Vector3(30, 0, 10)}});
    // A single zero key holds the hips straight, so the sway of the dance does not carry over into
    // the run.
    run->AddCurve("Hips", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3::zero()}});
    base.AddState("Run", run, true);
    // Starting from any state lets the win trigger work whichever dance is playing.
    base.AddAnyStateTransition("Run").When("run");
    return ctl;
  }();
  return c;
}

// The toilet: "open" lifts the lid, "idle" drops it.
std::shared_ptr<engine::AnimatorController> ToiletController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("open");
    ctl->AddTrigger("idle");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto closed = std::make_shared<engine::AnimationClip>("Closed", 0.25f);
    // Mirrors the Open clip: the lid falls from -95 degrees, where that clip leaves it, back to
    // flat.
    closed->AddCurve("Lid", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3(-95, 0, 0)}, {0.25f, Vector3::zero()}});
    base.AddState("Idle", closed);
    auto open = std::make_shared<engine::AnimationClip>("Open", 0.25f);
    open->AddCurve("Lid", AnimatedProperty::LOCAL_ROTATION, {{0, Vector3::zero()}, {0.25f, Vector3(-95, 0, 0)}});
    base.AddState("Open", open);
    base.AddAnyStateTransition("Open").When("open");
    base.AddAnyStateTransition("Idle").When("idle");
    return ctl;
  }();
  return c;
}

std::shared_ptr<engine::AnimatorController> PopController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto pop = std::make_shared<engine::AnimationClip>("Pop", 0.5f);
    // Swells to 1.3 by 0.15 seconds, settles at 1 by 0.4 and shrinks to 0 at 0.5, so the burst
    // disappears although its object stays active.
    pop->AddCurve(
        "", AnimatedProperty::LOCAL_SCALE,
        {{0, Vector3::one() * 0.2f}, {0.15f, Vector3::one() * 1.3f}, {0.4f, Vector3::one()}, {0.5f, Vector3::zero()}});
    base.AddState("Pop", pop);
    return ctl;
  }();
  return c;
}

// BuildLevel fills this by position, so reordering the fields would silently swap the colours.
struct FigureColours {
  Color shirt, trousers, skin;
};

// A jointed figure facing the player: hips (sway), torso, head, arms from the shoulders and legs
// from the hips, each a box hanging from its joint.
engine::Animator* BuildFigure(const std::string& name, engine::Transform* parent, Vector3 position, float scale,
                              const FigureColours& c) {
  GameObject* root = GameObject::Create(name, parent);
  root->transform->SetLocalPosition(position);
  // The half turn makes the figure face the camera on the negative z side. WinSequence turns Bob's
  // y angle to 0, which points him away towards the toilet.
  root->transform->SetLocalEulerAngles({0, 180, 0});
  root->transform->SetLocalScale(Vector3::one() * scale);
  auto shirt = engine::Material::Create(c.shirt), trousers = engine::Material::Create(c.trousers),
       skin = engine::Material::Create(c.skin);
  GameObject* hips = GameObject::Create("Hips", root->transform);
  hips->transform->SetLocalPosition({0, 1.0f, 0});
  GameObject* torso = Shapes::MeshObject("Torso", engine::MeshFactory::Box({0.62f, 0.8f, 0.34f}), shirt, {0, 0.42f, 0},
                                         hips->transform);
  Shapes::MeshObject("Head", engine::MeshFactory::Sphere(0.27f, 20), skin, {0, 0.7f, 0}, torso->transform);
  // The side is the figure's own: because of the half turn, ArmL at local x -0.4 shows on the
  // right of the screen.
  for (int side = -1; side <= 1; side += 2) {
    // The joint is an empty object at the shoulder with the sleeve hung below it, so rotating it
    // swings the arm from the top and not about its middle. The sleeve reaches down to -0.71, just
    // where the hand at -0.74 begins to cover it.
    GameObject* arm = GameObject::Create(side < 0 ? "ArmL" : "ArmR", torso->transform);
    arm->transform->SetLocalPosition({side * 0.4f, 0.32f, 0});
    Shapes::MeshObject("Sleeve", engine::MeshFactory::Box({0.18f, 0.74f, 0.18f}), shirt, {0, -0.34f, 0},
                       arm->transform);
    Shapes::MeshObject("Hand", engine::MeshFactory::Sphere(0.11f, 12), skin, {0, -0.74f, 0}, arm->transform);
    GameObject* leg = GameObject::Create(side < 0 ? "LegL" : "LegR", hips->transform);
    leg->transform->SetLocalPosition({side * 0.17f, 0, 0});
    Shapes::MeshObject("Trouser", engine::MeshFactory::Box({0.22f, 0.95f, 0.24f}), trousers, {0, -0.48f, 0},
                       leg->transform);
  }
  // The Animator sits on the root, as the clip paths begin with its child Hips.
  return root->AddComponent<engine::Animator>(FigureController());
}

}  // namespace

// The match is exact and case-sensitive, so "dance1" is refused.
bool IsDance(const std::string& name) {
  for (const char* d : DANCES)
    if (name == d) return true;
  return false;
}

// Repairs content instead of failing. The result has at least one stage, and each stage has a
// known dance, a speed above 0 and two or more poses, which BuildLevel and Game::OnGenewPos depend
// on.
std::vector<LevelData> ReadStages(const LooGames::LevelTunables& tun) {
  std::vector<LevelData> out;
  const nlohmann::json& raw = tun.Raw();
  const std::vector<float> fallbackPoses = {0.25f, 0.5f, 0.75f};
  if (raw.contains("stages") && raw["stages"].is_array()) {
    int i = 0;
    for (const auto& j : raw["stages"]) {
      // The index also advances for entries that are left out, so a message names the entry's real
      // place in the content.
      const std::string at = "stages[" + std::to_string(i++) + "]";
      if (!j.is_object()) {
        tun.Reject(at, "is not an object; left out");
        continue;
      }
      LevelData stage;
      stage.animationName = j.value("animation", std::string());
      if (!IsDance(stage.animationName)) {
        tun.Reject(at,
                   "animation '" + stage.animationName + "' is not a dance (Dance1, Dance2, Dance3); Dance1 instead");
        stage.animationName = DANCES[0];
      }
      stage.speed = j.value("speed", 1.0f);
      // Written as a negated test so that a value that is not a number fails as well.
      if (!(stage.speed > 0)) {
        tun.Reject(at, "speed must be above 0 (Bob would never reach a pose); 1 instead");
        stage.speed = 1;
      }
      if (j.contains("poses") && j["poses"].is_array())
        for (const auto& p : j["poses"]) {
          // Both ends of the range are accepted, and the type is tested before the value is read
          // as a float.
          if (p.is_number() && p.get<float>() >= 0 && p.get<float>() <= 1)
            stage.listPosition.push_back(p.get<float>());
          else
            tun.Reject(at, "pose " + p.dump() + " is not a normalised time in [0, 1]; left out");
        }
      // Counts what survived the filter. Poses 0.2 and 1.4 leave just 0.2, so the whole list is
      // replaced and 0.2 is dropped too.
      if (stage.listPosition.size() < 2) {
        tun.Reject(at, "needs at least two poses (a new target must differ from the last); 0.25, 0.5, 0.75 instead");
        stage.listPosition = fallbackPoses;
      }
      out.push_back(stage);
    }
  }
  // Reached when the stages key is missing, is not an array, is empty or holds no objects.
  if (out.empty()) {
    tun.Reject("stages", "needs at least one dance stage; Dance1 with poses 0.25, 0.5, 0.75 instead");
    out.push_back({DANCES[0], 1.0f, fallbackPoses});
  }
  return out;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::StageOptions options;
  options.cameraPosition = {0, 1.45f, -8.6f};
  options.cameraEuler = {0, 0, 0};
  LooGames::MakeStage(tun, options);

  GameObject* gameGo = GameObject::Create("PeeDanceGame");
  // Created before the scenery because the wall's tap handler and the references below need it.
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  const std::vector<LevelData> stages = ReadStages(tun);
  // The flag alone is not enough: with one stage the level runs in the single mode. Just one of
  // listLevels and _levelData is filled, and Game::ActiveStage chooses by this flag.
  game->isMoreAnimation = tun.Bool("multiStage", false) && stages.size() > 1;
  if (game->isMoreAnimation)
    game->listLevels = stages;
  else
    game->_levelData = stages.front();
  // Applies in the single mode, where a missing value falls back to the first stage's speed. In
  // the multi-stage mode Game takes the speed from the active stage.
  game->bobAnimationSpped = tun.Float("bobSpeed", stages.front().speed);
  if (!(game->bobAnimationSpped > 0)) {
    tun.Reject("bobSpeed", "must be above 0 (Bob would never reach a pose); 1 instead");
    game->bobAnimationSpped = 1;
  }
  game->CompleteScore = tun.Int("score", 3);
  // Game::OnScore divides by this number, so it must not be 0.
  if (game->CompleteScore < 1) {
    tun.Reject("score", "needs at least one good tap to win; 3 instead");
    game->CompleteScore = 3;
  }

  // The bathroom: the wall is the play area (a tap anywhere counts), a mat under the dancers.
  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("wallTile", Palette::PORCELAIN), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {6, 6});
  GameObject* wall = Shapes::MeshObject("BackWall", engine::MeshFactory::Box({16, 14, 0.3f}), tiles, {0, 4, 4.0f});
  // Repeats the size of the wall's mesh; change both together, or taps would miss part of the
  // visible wall.
  wall->AddComponent<engine::BoxCollider>()->SetSize({16, 14, 0.3f});
  wall->AddComponent<TapSurface>()->game = game;
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({16, 0.2f, 10}),
                     engine::Material::Create(tun.Colour("floor", Palette::COOL_GREY)), {0, -0.1f, 0})
      ->SetLayer(IGNORE_RAYCAST);

  // The toilet behind Bob, where he runs at the end.
  GameObject* toilet = GameObject::Create("Toilet");
  // Bob's last run ends at z 1.5, so he stops in front of the bowl.
  toilet->transform->SetPosition({-0.2f, 0, 2.4f});
  auto porcelain = engine::Material::Create(Palette::WHITE);
  Shapes::MeshObject("Bowl", engine::MeshFactory::Cylinder(0.42f, 0.7f, 28, 0.3f), porcelain, {0, 0.35f, -0.1f},
                     toilet->transform);
  Shapes::MeshObject("Tank", engine::MeshFactory::Box({0.9f, 0.8f, 0.3f}), porcelain, {0, 0.95f, 0.35f},
                     toilet->transform);
  // The hinge is what the Lid curves rotate. The cover is shifted 0.33 forward, which puts its
  // back edge almost on the hinge, so it swings up from the back.
  GameObject* hinge = GameObject::Create("Lid", toilet->transform);
  hinge->transform->SetLocalPosition({0, 0.72f, 0.2f});
  Shapes::MeshObject("Cover", engine::MeshFactory::Box({0.86f, 0.06f, 0.7f}),
                     engine::Material::Create(tun.Colour("lid", Color(0.62f, 0.85f, 0.95f))), {0, 0, -0.33f},
                     hinge->transform);
  game->_potaryAnim = toilet->AddComponent<engine::Animator>(ToiletController());

  // Bob dances on the left; the target figure stands on a pose card on the right.
  engine::Animator* bob = BuildFigure(
      "Bob", nullptr, {-0.9f, 0, 0}, 1.0f,
      {tun.Colour("shirt", Color(0.95f, 0.55f, 0.2f)), Color(0.2f, 0.3f, 0.55f), Color(1.0f, 0.82f, 0.66f)});
  game->_bobAnimator = bob;
  GameObject* card = Shapes::MeshObject("PoseCard", engine::MeshFactory::Box({1.9f, 2.6f, 0.1f}),
                                        engine::Material::Create(Color(1, 0.97f, 0.75f)), {1.15f, 1.35f, 1.2f});
  card->SetLayer(IGNORE_RAYCAST);
  // Game slides the target's local x from 1.5 or -1.5 to 0, so this parent carries the place in
  // the world. Without it the figure would come to rest at world x 0 and not in front of the card.
  GameObject* spot = GameObject::Create("TargetSpot");
  spot->transform->SetPosition({1.15f, 0.15f, 0.6f});
  engine::Animator* target =
      BuildFigure("Target", spot->transform, {0, 0, 0}, 0.7f,
                  {Color(0.55f, 0.6f, 0.95f), Color(0.4f, 0.45f, 0.8f), Color(0.75f, 0.8f, 1.0f)});
  game->_ptAnimator = target;

  GameObject* exp = Shapes::EmojiObject("Sparkles", SPARKLES, 1.2f, {1.15f, 2.5f, 0.2f});
  exp->AddComponent<engine::Animator>(PopController());
  // Hidden until the first hit, when Game::OnScore switches it on.
  exp->SetActive(false);
  game->objExp = exp;

  GameObject* face = GameObject::Create("Face");
  face->transform->SetPosition({-0.9f, 3.2f, -0.2f});
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = face->AddComponent<engine::SpriteRenderer>();
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};
  // The sprites, renderer and animator are in place before SetEmoji chooses the opening face.
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, 0.8f, Palette::WARNING_RED));
  emoji->_animEmoji = face->AddComponent<engine::Animator>(LooGames::Shapes::FacePopController());
  emoji->SetEmoji(Brivolt::EMOJISTATUS::HAPPY);
  game->_emoji = emoji;

  // Optional: without it objDuck stays null, and WinSequence skips both the duck's move and the
  // half second it waits for it.
  if (tun.Bool("duck", false))
    game->objDuck =
        Shapes::EmojiObject("Duck", engine::Emoji::DUCK, 0.6f, {-0.2f, 0.95f, 2.3f}, nullptr, Color(1, 0.85f, 0.2f));
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "PeeDanceGame";
  // Each scene name is also the key under which BuildLevel loads the tunables.
  game.scenes = LooGames::NumberedScenes("PeeDance_", 3);
  game.build = BuildLevel;
  // Makes a new bot on each call, so callers do not share one.
  game.bot = [] { return std::make_unique<PeeDanceBot>(); };
  return game;
}

}  // namespace PeeDanceGame
