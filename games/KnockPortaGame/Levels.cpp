/*
 * Builds the door knock scene in code and describes the mini-game to the framework. BuildLevel
 * loads the scene's tunables, makes the stage and the controller, then hangs the stall, door, duck
 * and effects on a turning ground and stores references to the moving parts in the controller,
 * which later shows, hides and rotates them. The helpers above it supply animator controllers,
 * built once and shared, and the objects that use them. Describe ties the builder to the bot and
 * to the overlay template that the controller asks for by name.
 */
#include "games/KnockPortaGame/Levels.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/KnockPortaGame/Game.h"
#include "games/KnockPortaGame/HUD.h"
#include "games/KnockPortaGame/bot/KnockPortaBot.h"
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

namespace KnockPortaGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr int IGNORE_RAYCAST = 2;
const char* const EXPLOSION = "\xF0\x9F\x92\xA5";
const char* const FIST = "\xE2\x9C\x8A";
const char* const STANDING = "\xF0\x9F\xA7\x8D";

// The duck: idles with a slight bob; "hit" squashes it once.
std::shared_ptr<engine::AnimatorController> DuckController() {
  // Built on the first call and shared by later ones, so a change made to it through one duck
  // would reach the others.
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("hit");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f);
    // The curves drive the child named Picture, not the duck itself, whose own position and
    // rotation Game::MissSequence tweens; on one transform the two would compete.
    idle->AddCurve("Picture", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3::zero()}, {0.5f, Vector3(0, 0.06f, 0)}, {1.0f, Vector3::zero()}});
    base.AddState("Idle", idle, true);
    auto hit = std::make_shared<engine::AnimationClip>("Hit", 0.4f);
    hit->AddCurve("Picture", AnimatedProperty::LOCAL_SCALE,
                  {{0, Vector3::one()},
                   {0.1f, Vector3(1.3f, 0.6f, 1)},
                   {0.25f, Vector3(0.9f, 1.15f, 1)},
                   {0.4f, Vector3::one()}});
    base.AddState("Hit", hit).AddExitTransition("Idle");
    base.AddAnyStateTransition("Hit").When("hit");
    return ctl;
  }();
  return c;
}

// An effect that pops once each time its object is shown.
std::shared_ptr<engine::AnimatorController> PopController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto pop = std::make_shared<engine::AnimationClip>("Pop", 0.5f);
    // The last key brings the scale to zero, so the effect vanishes after 0.5 s even while its
    // object stays active, as the explosion does after a miss.
    pop->AddCurve(
        "", AnimatedProperty::LOCAL_SCALE,
        {{0, Vector3::one() * 0.2f}, {0.15f, Vector3::one() * 1.3f}, {0.4f, Vector3::one()}, {0.5f, Vector3::zero()}});
    base.AddState("Pop", pop);
    return ctl;
  }();
  return c;
}

// Makes the face that answers knocks: one renderer, and an Emoji component with separate picture
// lists for general, angry and happy moods. Game reaches it through _emoji, calling OnRandomEmoji
// on a hit and SetEmoji on the winning one.
Brivolt::Emoji* MakeFace(engine::Transform* parent, Vector3 local) {
  GameObject* face = GameObject::Create("Face", parent);
  face->transform->SetLocalPosition(local);
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = renderer;
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, 0.8f, Palette::WARNING_RED));
  emoji->_listAngry = {Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 0.8f, Palette::WARNING_RED)};
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\xA5\xB3", 0.8f, Palette::SUCCESS_GREEN)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>(LooGames::Shapes::FacePopController());
  face->SetLayer(IGNORE_RAYCAST);
  return emoji;
}

GameObject* PopEffect(const std::string& name, const char* glyph, float size, Vector3 position,
                      engine::Transform* parent) {
  GameObject* go = Shapes::EmojiObject(name, glyph, size, position, parent);
  go->AddComponent<engine::Animator>(PopController());
  go->SetActive(false);
  return go;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::StageOptions options;
  options.cameraPosition = {0, 1.6f, -8.5f};
  options.cameraEuler = {4, 0, 0};
  LooGames::Stage stage = LooGames::MakeStage(tun, options);

  GameObject* gameGo = GameObject::Create("KnockPortaGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  game->WrongEvent = GameViewChannels::Wrong();
  game->speed = tun.Float("speed", 1.0f);
  // Negated so that NaN is turned away too, since a comparison with NaN is false. A value of -1
  // becomes 1, while 0.5 passes.
  if (!(game->speed >= 0)) {
    tun.Reject("speed", "must not be negative; 1 instead");
    game->speed = 1;
  }
  game->CompleteScore = tun.Int("knocks", 3);
  // A knock is counted before it is compared with this, so 3 means the third hit wins and 1 means
  // the first does.
  if (game->CompleteScore < 1) {
    tun.Reject("knocks", "needs at least one knock to win; 3 instead");
    game->CompleteScore = 3;
  }
  if (tun.Bool("shake", true)) game->_cameraShake = stage.camera->gameObject->AddComponent<Brivolt::CameraShake>();

  auto tiles = engine::Material::Create(
      Color::white(), Shapes::Tiles(128, 4, tun.Colour("wallTile", Palette::PORCELAIN), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {6, 5});
  Shapes::MeshObject("BackWall", engine::MeshFactory::Box({16, 20, 0.3f}), tiles, {0, 2, 3.0f});

  // The turntable the stall stands on; it turns square to the player when the door bursts.
  GameObject* ground =
      Shapes::MeshObject("Ground", engine::MeshFactory::Cylinder(3.2f, 0.2f, 40),
                         engine::Material::Create(tun.Colour("floor", Palette::COOL_GREY)), {0, -0.1f, 0.5f});
  // The stall's parts hang on the ground and take this yaw with it; WinSequence turns them
  // together from here to 0 in 0.5 s.
  ground->transform->SetLocalEulerAngles({0, tun.Float("groundYaw", 22), 0});
  game->objGround = ground;
  engine::Transform* stall = ground->transform;
  const Color wood = tun.Colour("doorColor", Color(0.55f, 0.36f, 0.22f));
  auto frameMat = engine::Material::Create(Palette::PORCELAIN);
  Shapes::MeshObject("PostL", engine::MeshFactory::Box({0.14f, 2.6f, 0.2f}), frameMat, {-0.72f, 1.4f, 0}, stall);
  Shapes::MeshObject("PostR", engine::MeshFactory::Box({0.14f, 2.6f, 0.2f}), frameMat, {0.72f, 1.4f, 0}, stall);
  Shapes::MeshObject("SideL", engine::MeshFactory::Box({0.08f, 2.2f, 1.6f}), frameMat, {-0.76f, 1.3f, 0.85f}, stall);
  Shapes::MeshObject("SideR", engine::MeshFactory::Box({0.08f, 2.2f, 1.6f}), frameMat, {0.76f, 1.3f, 0.85f}, stall);
  // An empty pivot at the door's left edge. The panel is 1.26 wide with its centre 0.64 to the
  // right, so its edge lies 0.01 from the pivot, and WinSequence's turn to 120 degrees swings it
  // on that edge instead of spinning it about its middle.
  GameObject* hinge = GameObject::Create("Door", stall);
  hinge->transform->SetLocalPosition({-0.64f, 0, 0});
  GameObject* panel = Shapes::MeshObject("Panel", engine::MeshFactory::Box({1.26f, 2.0f, 0.08f}),
                                         engine::Material::Create(wood), {0.64f, 1.2f, 0}, hinge->transform);
  Shapes::MeshObject("Knob", engine::MeshFactory::Sphere(0.07f, 12), engine::Material::Create(Color(0.95f, 0.8f, 0.3f)),
                     {0.45f, 0, -0.08f}, panel->transform);
  Shapes::EmojiObject("Sign", engine::Emoji::TOILET, 0.5f, {0, 0.55f, -0.06f}, panel->transform);
  game->objDoor = hinge;
  Shapes::EmojiObject("Toilet", engine::Emoji::TOILET, 1.1f, {0, 0.55f, 1.0f}, stall);

  // The duck sits in the stall and peeps over the door.
  GameObject* spot = GameObject::Create("DuckSpot", stall);
  // The spot carries the place in the stall, leaving the duck a small local offset to animate: it
  // rests at 0.75 and a miss lifts it to a local 1.2, a rise of 0.45.
  spot->transform->SetLocalPosition({0.15f, 1.35f, 0.45f});
  GameObject* duck = GameObject::Create("Duck", spot->transform);
  duck->transform->SetLocalPosition({0, 0.75f, 0});
  // The name has to stay Picture, since the clips in DuckController find their target by it.
  Shapes::EmojiObject("Picture", engine::Emoji::DUCK, 0.9f, {0, 0, 0}, duck->transform, Color(1, 0.85f, 0.2f));
  game->_duckAnimator = duck->AddComponent<engine::Animator>(DuckController());
  game->objDuck = duck;
  game->objExplode = PopEffect("Explosion", EXPLOSION, 1.6f, {0.15f, 2.3f, -0.3f}, stall);
  // With mess off objPoop stays empty, which Game checks before showing or hiding it.
  if (tun.Bool("mess", true)) {
    GameObject* poop = Shapes::EmojiObject("Mess", engine::Emoji::POOP, 0.7f, {0.4f, 0.3f, -0.6f}, stall);
    poop->SetActive(false);
    game->objPoop = poop;
  }

  // The one waiting outside, with the face that answers each knock.
  GameObject* bob = GameObject::Create("Bob");
  bob->transform->SetPosition({-1.45f, 0, -1.6f});
  Shapes::EmojiObject("Picture", STANDING, 1.5f, {0, 0.75f, 0}, bob->transform);
  game->objBob = bob;
  game->_emoji = MakeFace(bob->transform, {0, 1.9f, 0});
  game->_emoji->SetEmoji(Brivolt::EMOJISTATUS::GOOD);

  // The knock button below the stall.
  GameObject* button =
      Shapes::MeshObject("KnockButton", engine::MeshFactory::Cylinder(0.6f, 0.3f, 36),
                         engine::Material::Create(Palette::WARNING_RED), {0, 0.05f, -3.3f}, nullptr, {-90, 0, 0});
  button->AddComponent<engine::BoxCollider>()->SetSize({1.3f, 1.3f, 0.4f});
  // This link routes the press to the controller, and the bot also uses it to pick out the button
  // of its own game.
  button->AddComponent<KnockButton>()->game = game;
  // The picture lies 0.25 nearer the camera than the button, so it is put on the layer meant to
  // let the press through.
  Shapes::EmojiObject("Fist", FIST, 0.7f, {0, 0.05f, -3.55f})->SetLayer(IGNORE_RAYCAST);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "KnockPortaGame";
  game.scenes = LooGames::NumberedScenes("KnockPorta_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<KnockPortaBot>(); };
  // Has to run before Game::BeginGame pushes HUD::VIEW, the name the template is registered under.
  game.registerTemplates = RegisterHudTemplate;
  return game;
}

}  // namespace KnockPortaGame
