/*
 * Turns a scene's tunables into a playable level and describes the game to the framework.
 * BuildLevel first reads and corrects the numbers, then builds what rides on the moving rig, then
 * the shelf that stands still in the world. Out-of-range values that would spoil a run are
 * rejected with a message and replaced, so a bad setting still gives a level. The order matters:
 * the game needs its spacings, roll count and shelf parent before it places the first roll or
 * obstacle.
 */
#include "games/ShoppingGame/Levels.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/ShoppingGame/DestroyPosition.h"
#include "games/ShoppingGame/Game.h"
#include "games/ShoppingGame/LevelArt.h"
#include "games/ShoppingGame/PressSurface.h"
#include "games/ShoppingGame/ShoppingItem.h"
#include "games/ShoppingGame/bot/ShoppingBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace ShoppingGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

constexpr int TIERS = 3;

// A positive value, or the fallback with one rejection line.
float Positive(const LooGames::LevelTunables& tun, const char* key, float fallback) {
  float v = tun.Float(key, fallback);
  if (v > 0) return v;
  tun.Reject(key, "must be above 0; " + std::to_string(fallback) + " instead");
  return fallback;
}

// The shelf tier of each obstacle, in order.
std::vector<int> ReadObstacles(const LooGames::LevelTunables& tun) {
  std::vector<int> tiers;
  const nlohmann::json& raw = tun.Raw();
  // The order of the tests matters: reading a missing key from a const json is undefined, so
  // contains comes first.
  bool bad = !raw.contains("obstacles") || !raw["obstacles"].is_array() || raw["obstacles"].empty();
  if (!bad)
    for (const auto& t : raw["obstacles"]) {
      // The type is tested before the value is read, so 1.5 or "1" counts as a bad entry.
      if (!t.is_number_integer() || t.get<int>() < 0 || t.get<int>() >= TIERS) {
        bad = true;
        break;
      }
      tiers.push_back(t.get<int>());
    }
  if (bad) {
    tun.Reject("obstacles", "needs a list of shelf tiers 0..2; four obstacles on tiers 0, 1, 2, 1 instead");
    // One bad entry drops the whole list, including tiers already read: [0, 5] becomes 0, 1, 2, 1.
    tiers = {0, 1, 2, 1};
  }
  return tiers;
}

// Grows the face past full size to 1.25, settles at 1, holds until 1.4 seconds and shrinks to
// nothing. Hidden keeps the scale at 0, so the face is out of sight between shows without being
// switched off.
std::shared_ptr<const engine::AnimatorController> PopController() {
  auto pop = std::make_shared<engine::AnimationClip>("Show", 1.6f);
  pop->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE,
                {{0.0f, Vector3(0, 0, 0)},
                 {0.15f, Vector3(1.25f, 1.25f, 1)},
                 {0.3f, Vector3(1, 1, 1)},
                 {1.4f, Vector3(1, 1, 1)},
                 {1.6f, Vector3(0, 0, 0)}});
  auto hidden = std::make_shared<engine::AnimationClip>("Hidden", 1.0f);
  hidden->AddCurve("", engine::AnimatedProperty::LOCAL_SCALE, {{0.0f, Vector3(0, 0, 0)}});
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddTrigger("show");
  engine::AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Hidden", hidden, true);
  base.AddState("Show", pop).AddExitTransition("Hidden");
  base.AddAnyStateTransition("Show").When("show");
  return c;
}

// Hangs on the rig and not on the cart, so the face moves forward with the run but doesn't swing.
// x = 1 is above the cart's released place.
Brivolt::Emoji* BuildFace(engine::Transform* rig) {
  GameObject* face = GameObject::Create("Face", rig);
  face->transform->SetLocalPosition({1.0f, 3.6f, 1.0f});
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = renderer;
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, 1.2f, Palette::WARNING_RED));
  emoji->_listAngry = {Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 1.2f, Palette::WARNING_RED),
                       Shapes::EmojiSprite("\xF0\x9F\x98\xA4", 1.2f, Palette::WARNING_RED)};
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x8D", 1.2f, Palette::SUCCESS_GREEN)};
  // Sits on the same object as the renderer, so the scale curves resize the picture.
  emoji->_animEmoji = face->AddComponent<engine::Animator>(PopController());
  return emoji;
}

// Rides on the rig to stay in front of the camera; Game::OnTouchDown switches it off at the first
// press.
GameObject* BuildTutorial(engine::Transform* rig) {
  GameObject* tut = GameObject::Create("Tutorial", rig);
  tut->transform->SetLocalPosition({0.2f, 1.9f, 3.5f});
  Shapes::EmojiObject("Hand", "\xF0\x9F\x91\x86", 1.3f, {0.6f, 0, 0}, tut->transform, Palette::WHITE);
  Shapes::EmojiObject("Arrow", "\xE2\xAC\x85\xEF\xB8\x8F", 1.0f, {-1.0f, 0.3f, 0}, tut->transform, Palette::WHITE);
  return tut;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);

  GameObject* gameGo = GameObject::Create("ShoppingGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::SCORE;
  game->ScoreEvent = GameViewChannels::Score();
  game->speed = Positive(tun, "speed", 10.0f);
  // May be below speed: OnScore then never adds any, and the run keeps its starting speed.
  game->maxSpeed = tun.Float("maxSpeed", 16.0f);
  // A spacing of 0 would pile all the rolls up around startZ.
  game->dtalZ = Positive(tun, "dtalZ", 2.0f);
  game->startZ = tun.Float("startZ", 5.0f);
  game->dtalZObjstacle = Positive(tun, "dtalZObjstacle", 10.0f);
  game->startZObstacle = tun.Float("startZObstacle", 26.0f);
  game->maxNumber = tun.Int("maxNumber", 100);
  if (game->maxNumber < 1) {
    tun.Reject("maxNumber", "needs at least one roll; 100 instead");
    game->maxNumber = 100;
  }
  game->CompleteScore = tun.Int("CompleteScore", 20);
  // The win needs CompleteScore + 1 rolls in the basket at once; with fewer on the shelves the
  // run could never end.
  if (game->CompleteScore < 0 || game->CompleteScore >= game->maxNumber) {
    tun.Reject("CompleteScore", "must be 0 or more and below maxNumber; " +
                                    std::to_string(std::min(20, game->maxNumber - 1)) + " instead");
    // With 10 rolls on the shelves the goal becomes 9, which the tenth roll beats.
    game->CompleteScore = std::min(20, game->maxNumber - 1);
  }
  const std::vector<int> obstacleTiers = ReadObstacles(tun);

  // The rig moves forward; the cart, camera, face and recycling zone ride on it.
  GameObject* rig = GameObject::Create("MovingRig");
  game->objMoving = rig->transform;

  LooGames::StageOptions stage;
  stage.fieldOfView = 62;
  stage.lightEuler = {50, 30, 0};
  stage.ambient = Color(0.55f, 0.55f, 0.58f);
  engine::Camera* cam = LooGames::MakeStage(tun, stage).camera;
  // The camera rides the rig, behind the cart and over the shelf side.
  cam->transform->SetParent(rig->transform, false);
  cam->transform->SetLocalPosition({-0.6f, 5.6f, -7.2f});
  cam->transform->SetLocalEulerAngles({27, -4, 0});
  // Far enough for the default 100 rolls, the last of which starts at a depth of about 203.
  cam->farClipPlane = 260;
  auto* shake = cam->gameObject->AddComponent<Brivolt::CameraShake>();
  shake->camTransform = cam->transform;
  game->_shake = shake;

  Art::AisleColours colours{
      tun.Colour("floor", Color(0.78f, 0.82f, 0.86f)), tun.Colour("shelf", Color(0.25f, 0.45f, 0.75f)),
      tun.Colour("wood", Color(0.8f, 0.62f, 0.42f)), tun.Colour("products", Color(1.0f, 0.55f, 0.25f))};
  game->objEnv1 = Art::BuildAisleSegment("Aisle1", 0.0f, colours)->transform;
  // Laid end to end. Neither segment has a parent, so the local positions Game compares with the
  // rig's are world positions.
  game->objEnv2 = Art::BuildAisleSegment("Aisle2", Game::SEGMENT_LENGTH, colours)->transform;

  GameObject* cartGo = Art::BuildCart(rig->transform, tun.Colour("cart", Palette::WARNING_RED));
  game->objShopping = cartGo->transform;
  // Shelf rolls and obstacles have no body of their own, so the cart brings the one that trigger
  // reports need. Kinematic, because the rig's movement and the swing tween place it, not forces.
  auto* body = cartGo->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  // The cart's reach: a slab along the stepped shelf, so all three tiers are in reach on the
  // left and none on the right.
  GameObject* reach = GameObject::Create("Reach", cartGo->transform);
  // Turned 135 degrees, the slab's long side climbs one unit left per unit up, like the tiers.
  // Held, its centre is at x = -3.77, about 0.33 from the line of roll centres and within its half
  // thickness of 0.5. Released, it is about 1.74 away and clears the rolls' boxes.
  reach->transform->SetLocalPosition({-2.77f, 1.23f, 0});
  reach->transform->SetLocalEulerAngles({0, 0, 135});
  auto* reachBox = reach->AddComponent<engine::BoxCollider>();
  reachBox->SetSize({4.0f, 1.0f, 2.0f});
  reachBox->SetTrigger(true);
  auto* cart = cartGo->AddComponent<ShoppingItem>();
  cart->tfPaper = cartGo->transform->Find("Basket");

  GameObject* zone = GameObject::Create("DestroyPosition", rig->transform);
  // Covers z from -13.5 to -10.5 behind the rig, past the camera at -7.2, so objects vanish out of
  // view. x from -6.5 to -0.5 and y from -1.5 to 3.5 take in all three tiers.
  zone->transform->SetLocalPosition({-3.5f, 1.0f, -12.0f});
  auto* zoneBody = zone->AddComponent<engine::Rigidbody>();
  zoneBody->SetKinematic(true);
  zoneBody->SetUseGravity(false);
  auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
  zoneBox->SetSize({6.0f, 5.0f, 3.0f});
  zoneBox->SetTrigger(true);
  zone->AddComponent<DestroyPosition>();

  game->_emoji = BuildFace(rig->transform);
  game->objTut = BuildTutorial(rig->transform);

  // Not a child of the rig: the shelf stays put while the cart runs past it.
  GameObject* shelf = GameObject::Create("Shelf");
  game->tfTP = shelf->transform;
  // Must follow the tunables and tfTP above, which it reads for the count, the spacing and the
  // parent.
  game->CreateRolls();
  const std::string picture = tun.String("obstacleEmoji", "\xF0\x9F\x8C\xB5");
  engine::SpritePtr sprite = Shapes::EmojiSprite(picture.c_str(), 1.5f, Palette::SUCCESS_GREEN);
  // List order becomes depth order: by default the four stand near 36, 46, 56 and 66, and a
  // recycled one goes on from there.
  for (size_t i = 0; i < obstacleTiers.size(); ++i)
    game->AddBackObstacle(Art::BuildObstacle(shelf->transform, obstacleTiers[i], sprite, static_cast<int>(i)));

  PressSurface::Create(game);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "ShoppingGame";
  game.scenes = LooGames::NumberedScenes("Shopping_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<ShoppingBot>(); };
  // Has to run before build, since BuildLevel makes copies of the registered roll.
  game.registerTemplates = Art::RegisterRollTemplate;
  return game;
}

}  // namespace ShoppingGame
