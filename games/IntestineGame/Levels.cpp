/*
 * Builds a level scene from its tunables and describes the game's scenes, builder and bot.
 * BuildLevel first has ReadChoices turn the raw JSON into choices fit to use, so the building code
 * can index and look up without checks of its own. Each choice then becomes a tube, a tappable
 * plate, a mover at the tube's mouth and a marker at its end. A tap on the plate reaches the mover
 * through _movingPath, and the mover follows its tube's path. The animations sit on child objects,
 * leaving the parents free for placing and moving.
 */
#include "games/IntestineGame/Levels.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/events/GameViewChannels.h"
#include "games/IntestineGame/ClickItem.h"
#include "games/IntestineGame/Game.h"
#include "games/IntestineGame/MovingItem.h"
#include "games/IntestineGame/PointItem.h"
#include "games/IntestineGame/bot/IntestineBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/paths/PathCreator.h"
#include "platform/paths/RoadMesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace IntestineGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;
namespace paths = engine::paths;

namespace {

// The paths lie in the screen's plane: their up faces the camera, so the tubes face it too.
const Vector3 TOWARDS_CAMERA(0, 0, -1);
const char* const POINT_UP = "\xF0\x9F\x91\x86";
const char* const NO_ENTRY = "\xE2\x9B\x94";
constexpr float CHOICE_Y = 3.1f;
constexpr float TUBE_WIDTH = 0.62f;

const std::map<std::string, const char*>& Foods() {
  // Built once and shared. The names are the ones a level may use for "food"; adding one here is
  // enough for ReadChoices to accept it.
  static const std::map<std::string, const char*> foods = {
      {"apple", "\xF0\x9F\x8D\x8E"},  {"banana", "\xF0\x9F\x8D\x8C"}, {"broccoli", "\xF0\x9F\xA5\xA6"},
      {"carrot", "\xF0\x9F\xA5\x95"}, {"chilli", "\xF0\x9F\x8C\xB6"}, {"burger", "\xF0\x9F\x8D\x94"},
      {"donut", "\xF0\x9F\x8D\xA9"},  {"pizza", "\xF0\x9F\x8D\x95"},  {"candy", "\xF0\x9F\x8D\xAC"},
      {"corn", "\xF0\x9F\x8C\xBD"},   {"bone", "\xF0\x9F\xA6\xB4"},   {"soap", engine::Emoji::SOAP}};
  return foods;
}

struct ChoiceContent {
  std::string food;
  bool correct = false;
  // Bezier control points, 3n + 1 of them: a start, then two handles and an end for each piece, so
  // 4 points make one curve and 7 make two. The z is 0 until MakeTube sets it.
  std::vector<Vector3> path;
};

// A malformed point is dropped, not replaced, which can spoil the count: 7 points with one bad
// leave 6, (6 - 1) % 3 is 2, and ReadChoices swaps in a straight drop.
std::vector<Vector3> ReadPath(const nlohmann::json& p) {
  std::vector<Vector3> out;
  if (!p.is_array()) return out;
  for (const auto& q : p)
    if (q.is_array() && q.size() == 2 && q[0].is_number() && q[1].is_number())
      out.emplace_back(q[0].get<float>(), q[1].get<float>(), 0.0f);
  return out;
}

// The fallback tube: straight down from the choices' row to the floor.
std::vector<Vector3> StraightDrop(float x) { return {{x, 2.3f, 0}, {x, 0.5f, 0}, {x, -1.5f, 0}, {x, -3.3f, 0}}; }

// Later code relies on what holds on return: at least two choices, every food in Foods(), every
// path with 3n + 1 points, and at least one correct choice. The replacements below are reported
// through Reject. More than one correct choice is allowed.
std::vector<ChoiceContent> ReadChoices(const LooGames::LevelTunables& tun) {
  std::vector<ChoiceContent> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("choices") && raw["choices"].is_array())
    for (const auto& c : raw["choices"]) {
      if (!c.is_object()) continue;
      ChoiceContent choice;
      choice.food = c.value("food", std::string("apple"));
      choice.correct = c.value("correct", false);
      if (c.contains("path")) choice.path = ReadPath(c["path"]);
      out.push_back(std::move(choice));
    }
  if (out.size() < 2) {
    tun.Reject("choices", "needs at least two choices; an apple and a chilli side by side instead");
    out = {{"apple", true, StraightDrop(-1.3f)}, {"chilli", false, StraightDrop(1.3f)}};
  }
  // Spreads straight drops 1.4 apart around x 0: three choices give a span of 2.8 and drops at
  // -1.4, 0 and 1.4. The index fixes the place, so two replaced paths never share one.
  const float span = 1.4f * static_cast<float>(out.size() - 1);
  for (size_t i = 0; i < out.size(); ++i) {
    ChoiceContent& c = out[i];
    if (!Foods().count(c.food)) {
      tun.Reject("choices", "choice " + std::to_string(i + 1) + " has an unknown food \"" + c.food + "\"; an apple instead");
      c.food = "apple";
    }
    // A choice without a mover path would leave the result waiting for a move that never comes.
    if (c.path.size() < 4 || (c.path.size() - 1) % 3 != 0) {
      tun.Reject("choices", "choice " + std::to_string(i + 1) +
                                " has no mover: its path needs 3n + 1 [x, y] points (n >= 1); a straight drop instead");
      c.path = StraightDrop(-span * 0.5f + 1.4f * static_cast<float>(i));
    }
  }
  if (std::none_of(out.begin(), out.end(), [](const ChoiceContent& c) { return c.correct; })) {
    tun.Reject("choices", "no choice is the right one, so the level cannot be won; the first one instead");
    out[0].correct = true;
  }
  return out;
}

// The controller is made on the first call and shared by the foods. Its clips scale the picture,
// while MovingItem's sinking scales the picture's parent, so the squash and the shrinking multiply
// instead of overwriting each other.
std::shared_ptr<engine::AnimatorController> FoodAnimation() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("move");
    ctl->AddTrigger("end");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    auto wobble = std::make_shared<engine::AnimationClip>("Move", 0.4f);
    wobble->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                     {{0, Vector3::one()}, {0.2f, Vector3(1.12f, 0.9f, 1)}, {0.4f, Vector3::one()}});
    base.AddState("Move", wobble, true);
    auto squash = std::make_shared<engine::AnimationClip>("End", 0.3f);
    squash->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                     {{0, Vector3::one()}, {0.12f, Vector3(1.4f, 0.7f, 1)}, {0.3f, Vector3::one()}});
    base.AddState("End", squash);
    base.AddAnyStateTransition("Move").When("move");
    base.AddAnyStateTransition("End").When("end");
    return ctl;
  }();
  return c;
}

// Played on the ChoiceLook child, so the shake and the shrink to 0.7 leave the parent's position
// and collider as they are. The angle is back at zero at 0.6 seconds, just as the shrinking ends.
std::shared_ptr<engine::AnimatorController> ChoiceAnimation() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("die");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    // Shakes its head and wilts; it stays wilted.
    auto die = std::make_shared<engine::AnimationClip>("Die", 0.6f);
    die->AddCurve("", AnimatedProperty::LOCAL_ROTATION,
                  {{0, Vector3::zero()}, {0.1f, Vector3(0, 0, 18)}, {0.25f, Vector3(0, 0, -18)}, {0.4f, Vector3(0, 0, 10)},
                   {0.6f, Vector3(0, 0, 0)}});
    die->AddCurve("", AnimatedProperty::LOCAL_SCALE, {{0, Vector3::one()}, {0.6f, Vector3::one() * 0.7f}});
    base.AddState("Die", die);
    base.AddAnyStateTransition("Die").When("die");
    return ctl;
  }();
  return c;
}

std::shared_ptr<engine::AnimatorController> HintAnimation() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto bob = std::make_shared<engine::AnimationClip>("Bob", 0.8f);
    // The curve writes the local position outright, starting from zero, so the finger needs a
    // parent that holds its place; on a bare object it would bob at the origin.
    bob->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                  {{0, Vector3(0, 0, 0)}, {0.4f, Vector3(0, 0.3f, 0)}, {0.8f, Vector3(0, 0, 0)}});
    base.AddState("Bob", bob, true);
    return ctl;
  }();
  return c;
}

// One tube through the gut: a dark wall and a lighter lining, drawn along the path.
paths::PathCreator* MakeTube(const std::string& name, const std::vector<Vector3>& points, float z,
                             engine::MaterialPtr wall, engine::MaterialPtr lining) {
  GameObject* go = GameObject::Create(name);
  auto* creator = go->AddComponent<paths::PathCreator>();
  creator->up = TOWARDS_CAMERA;
  creator->sampleStep = 0.08f;
  // A copy, because each point gets the tube's z: the paths come in flat, and the depth decides
  // which tube lies on top.
  std::vector<Vector3> placed = points;
  for (Vector3& p : placed) p.z = z;
  creator->SetBezierPath(paths::BezierPath(std::move(placed)));
  paths::AddRoad(*creator, wall, {TUBE_WIDTH, 1.0f, 0.0f});
  GameObject* inner = GameObject::Create(name + "Lining", go->transform);
  inner->AddComponent<engine::MeshFilter>();
  inner->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(lining);
  auto* road = inner->AddComponent<paths::RoadMesh>();
  // 0.62 * 0.55 is 0.341, so the lining is just over half the wall's width and leaves a rim on
  // both sides.
  road->style = {TUBE_WIDTH * 0.55f, 1.0f, 0.02f};
  road->Attach(creator);
  return creator;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  // Back far enough that the plates clear the heads-up bar and the toilets the banner.
  LooGames::MakeStage(tun, {.cameraPosition = {0, -0.25f, -11}});

  GameObject* gameGo = GameObject::Create("IntestineGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->ScoreEvent = GameViewChannels::Score();
  game->CompleteScore = 1;
  float speed = tun.Float("speed", 5.0f);
  // The negated test also refuses NaN, which a plain speed <= 0 would let through.
  if (!(speed > 0)) {
    tun.Reject("speed", "must be above zero, or the food never moves; 5 instead");
    speed = 5;
  }
  const std::vector<ChoiceContent> choices = ReadChoices(tun);

  // The belly: a soft pink wall behind the tubes.
  const Color flesh = tun.Colour("flesh", Color::FromHex(0xF6B9B0));
  Shapes::MeshObject("Belly", engine::MeshFactory::Box({14, 20, 0.5f}), engine::Material::Create(flesh), {0, 0, 1.5f});
  Shapes::MeshObject("Stomach", engine::MeshFactory::Cylinder(2.6f, 0.2f, 40), engine::Material::Create(flesh * 0.92f),
                     {0, 3.3f, 1.2f}, nullptr, {90, 0, 0});
  auto wall = engine::Material::Create(tun.Colour("tube", Color::FromHex(0xD9536B)));
  auto lining = engine::Material::Create(tun.Colour("lining", Color::FromHex(0xF28B95)));

  // Plates as wide as the choices' spacing allows, so neighbours never overlap.
  float spacing = 2.0f;
  for (size_t i = 1; i < choices.size(); ++i)
    spacing = std::min(spacing, std::abs(choices[i].path[0].x - choices[i - 1].path[0].x));
  // The factor stays under one half, which leaves a gap between neighbours: a spacing of 1.0 gives
  // a radius of 0.46, while 1.4 gives 0.644, cut to 0.62.
  const float plate = std::clamp(spacing * 0.46f, 0.3f, 0.62f);
  for (size_t i = 0; i < choices.size(); ++i) {
    const ChoiceContent& c = choices[i];
    const std::string n = std::to_string(i + 1);
    const char* food = Foods().at(c.food);
    // Later tubes lie over earlier ones, a little nearer the camera.
    paths::PathCreator* tube = MakeTube("Tube" + n, c.path, 0.6f - 0.05f * static_cast<float>(i), wall, lining);
    const Vector3 start = tube->path().GetPointAtDistance(0);
    const Vector3 end = tube->path().GetPointAtDistance(tube->path().length());

    // The choice: a plate with the food, above its tube's mouth.
    GameObject* choiceGo = GameObject::Create("Choice" + n);
    choiceGo->transform->SetPosition({start.x, CHOICE_Y, -0.3f});
    GameObject* look = GameObject::Create("ChoiceLook" + n, choiceGo->transform);
    Shapes::MeshObject("Plate" + n, engine::MeshFactory::Cylinder(plate, 0.1f, 32), engine::Material::Create(Palette::WHITE),
                       {0, 0, 0.1f}, look->transform, {90, 0, 0})
        ->transform->SetLocalPosition({0, 0, 0.1f});
    Shapes::EmojiObject("ChoiceFood" + n, food, plate * 1.45f, {}, look->transform)->transform->SetLocalPosition({0, 0, -0.05f});
    // Sits on the same object as ClickItem and reaches 0.08 past the plate's rim, so a tap just
    // beside it still counts: 0.70 for a plate of 0.62.
    choiceGo->AddComponent<engine::SphereCollider>()->SetRadius(plate + 0.08f);
    auto* click = choiceGo->AddComponent<ClickItem>();
    click->isCorrect = c.correct;
    click->_anim = look->AddComponent<engine::Animator>(ChoiceAnimation());

    // The mover: the same food, waiting at the tube's mouth. Its picture faces the camera whatever
    // way the path points (the path's up faces the camera), upright while it goes down.
    GameObject* moverGo = GameObject::Create("Mover" + n);
    moverGo->transform->SetPositionAndRotation(start, tube->path().GetRotationAtDistance(0));
    GameObject* pic = Shapes::EmojiObject("Food" + n, food, 0.55f, {}, moverGo->transform);
    pic->transform->SetLocalPosition({0, 0.3f, 0});
    // Forward is the mover's down, which points away from the camera, and up is the mover's
    // backward. On a path heading down, backward is world up, so the picture stands upright; on a
    // level stretch it lies on its side.
    pic->transform->SetLocalRotation(engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, -1}));
    auto* mover = moverGo->AddComponent<MovingItem>();
    mover->speed = speed;
    // Goes through SetPath, since a plain assignment would miss the subscription to path changes.
    mover->SetPath(tube);
    mover->_animFood = pic->AddComponent<engine::Animator>(FoodAnimation());
    // Without this link an accepted tap would move nothing, OnDone would never come and the level
    // would not end.
    click->_movingPath = mover;

    // The tube's far end: the toilet for the right food, a dead end for the others.
    GameObject* endGo = c.correct ? Shapes::EmojiObject("Toilet" + n, engine::Emoji::TOILET, 1.5f, end + Vector3(0, -0.45f, -0.4f))
                                  : Shapes::EmojiObject("DeadEnd" + n, NO_ENTRY, 0.8f, end + Vector3(0, -0.5f, -0.4f));
    endGo->AddComponent<PointItem>();
  }

  // The hint: a finger over the first choice until a tap.
  GameObject* hint = GameObject::Create("Tutorial");
  // Right of and below the plate's centre, and nearer the camera: z -0.8 against -0.3, with the
  // camera at -11.
  hint->transform->SetPosition({choices[0].path[0].x + 0.45f, CHOICE_Y - 0.75f, -0.8f});
  GameObject* finger = Shapes::EmojiObject("Finger", POINT_UP, 0.8f, {}, hint->transform);
  finger->AddComponent<engine::Animator>(HintAnimation());
  game->objTutorial = hint;
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "IntestineGame";
  game.scenes = LooGames::NumberedScenes("Intestine_", 3);
  game.build = BuildLevel;
  // A factory, so each call gives a fresh bot with its counters at zero.
  game.bot = [] { return std::make_unique<IntestineBot>(); };
  return game;
}

}  // namespace IntestineGame
