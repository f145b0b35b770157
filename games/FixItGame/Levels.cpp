/*
 * Builds a repair level's scene in code and describes the minigame to its host. BuildLevel loads
 * the tunables, picks the Repair entry for the scene's number, reads the button row, then makes
 * the room, the level and the buttons in that order. Each level builder creates its Game subclass,
 * fills in the references its sequences use and leaves the common parts to Finish. From then on
 * ButtonClickItem carries taps to the game.
 */
#include "games/FixItGame/Levels.h"

#include <algorithm>
#include <cstdlib>

#include "framework/behaviours/CameraShake.h"
#include "games/FixItGame/Items.h"
#include "games/FixItGame/Repairs.h"
#include "games/FixItGame/bot/FixItBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace FixItGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace MF = engine::MeshFactory;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// Given to the scenery and to the item pictures, which stand in front of their buttons; the
// buttons themselves are not put on it.
constexpr int IGNORE_RAYCAST = 2;

// One short pop for every trigger the repair scenes fire; enabling an animator plays it too.
std::shared_ptr<engine::AnimatorController> PopController() {
  // Built on the first call and then shared by every animator in these scenes, so a change to the
  // clip or the triggers affects them all.
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    // These names must match the SetTrigger calls in the game, the items and the repair sequences;
    // a new trigger there needs an entry here.
    const char* triggers[] = {"win", "lose", "active", "hit", "jump", "dance", "fixed", "sit"};
    for (const char* t : triggers) ctl->AddTrigger(t);
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto pop = std::make_shared<engine::AnimationClip>("Pop", 0.4f);
    // The empty path aims the curve at the animator's own object. It squashes to 1.25 wide and 0.8
    // high at 0.15 s, stretches to 0.9 by 1.15 at 0.3 s, and is back at scale one at 0.4 s.
    pop->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                  {{0, Vector3::one()}, {0.15f, Vector3(1.25f, 0.8f, 1)}, {0.3f, Vector3(0.9f, 1.15f, 1)}, {0.4f, Vector3::one()}});
    // Enter has to be added first: it is the state that plays on enabling, and states.front()
    // below relies on it to attach the exit to Idle.
    base.AddState("Enter", pop);
    base.AddState("Idle", 1.0f, true);
    base.states.front().AddExitTransition("Idle");
    // The transition starts from any state, so a trigger replays the pop whether the animator is
    // idle or still in one.
    for (const char* t : triggers) base.AddAnyStateTransition("Enter").When(t);
    return ctl;
  }();
  return c;
}

// Pass false to keep the pop from playing at scene start; a sequence then plays it by enabling the
// animator.
engine::Animator* Pop(GameObject* go, bool enabled = true) {
  auto* a = go->AddComponent<engine::Animator>(PopController());
  a->SetEnabled(enabled);
  return a;
}

// The position is in world space. Pass active as false for a picture that a win or lose step is to
// reveal later.
GameObject* Sprite(const std::string& name, const char* emoji, float size, Vector3 world, bool active = true) {
  GameObject* go = Shapes::EmojiObject(name, emoji, size, world);
  go->SetLayer(IGNORE_RAYCAST);
  go->SetActive(active);
  return go;
}

GameObject* Block(const std::string& name, Vector3 size, Color colour, Vector3 world) {
  GameObject* go = Shapes::MeshObject(name, MF::Box(size), engine::Material::Create(colour), world);
  go->SetLayer(IGNORE_RAYCAST);
  return go;
}

// Handed to the level's builder, which passes it on to Finish so that the game gets the camera
// shake.
struct Frame {
  engine::Camera* camera = nullptr;
  Brivolt::CameraShake* shake = nullptr;
};

Frame BuildRoom(const LooGames::LevelTunables& tun, Color wall) {
  LooGames::StageOptions stage;
  // The camera stands at z -10.5 and faces the wall at z 1.5, so in all the positions below a
  // smaller z is nearer the player.
  stage.cameraPosition = {0, 2.2f, -10.5f};
  stage.cameraEuler = {6, 0, 0};
  stage.fieldOfView = 62;
  LooGames::Stage made = LooGames::MakeStage(tun, stage);
  Frame f;
  f.camera = made.camera;
  f.shake = made.camera->gameObject->AddComponent<Brivolt::CameraShake>();
  // The component sits on the camera's own object, and its target is that same object's transform.
  f.shake->camTransform = made.camera->transform;
  f.shake->shakeAmount = 0.2f;
  // A "wall" colour in the tunables replaces the level's default one.
  auto tiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, tun.Colour("wall", wall), Palette::COOL_GREY));
  tiles->SetTextureScale("_MainTex", {8, 5});
  Shapes::MeshObject("BackWall", MF::Box({30, 14, 0.3f}), tiles, {0, 5, 1.5f})->SetLayer(IGNORE_RAYCAST);
  // The slab is 0.2 thick and centred at y -0.1, so its top lies at y 0. Props are placed from
  // there: a block 1.2 high stands on the floor when centred at 0.6.
  Block("Floor", {30, 0.2f, 20}, Palette::COOL_GREY, {0, -0.1f, -6});
  return f;
}

// The row of buttons, each with its item's picture; the item itself sits on the button and is
// what flies in.
void BuildButtons(Game* game, const std::vector<ButtonSpec>& buttons) {
  GameObject* row = GameObject::Create("Buttons");
  // OnClickButton deactivates this one object to remove the whole row after a choice.
  game->objButtons = row;
  const float gap = 1.25f;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Centres the row on x 0: three buttons land at -1.25, 0 and 1.25, two at -0.625 and 0.625.
    // The casts to float come before the subtraction, since unsigned values would wrap for the
    // buttons left of the centre.
    const float x = (static_cast<float>(i) - (static_cast<float>(buttons.size()) - 1) * 0.5f) * gap;
    GameObject* b = Shapes::MeshObject("Button" + std::to_string(i + 1), MF::Box({1.05f, 1.05f, 0.2f}),
                                       engine::Material::Create(Palette::WHITE), {x, 0.6f, -4.5f}, row->transform);
    // The collider is deeper than the visible box: its front is at z -4.7, ahead of the item's
    // picture at -4.65, while the box itself ends at -4.6.
    b->AddComponent<engine::BoxCollider>()->SetSize({1.05f, 1.05f, 0.4f});
    // A child of the button, 0.1 larger in width and height and set slightly back, so it shows as
    // a 0.05 border on each side.
    Shapes::MeshObject("Rim", MF::Box({1.15f, 1.15f, 0.15f}), engine::Material::Create(Color::FromHex(0x5B8DEF)),
                       {0, 0, 0.06f}, b->transform);
    auto* click = b->AddComponent<ButtonClickItem>();
    click->isCorrect = buttons[i].correct;
    // The button's animator starts enabled, so each button pops once as the level appears and
    // again on the "active" trigger when tapped.
    click->_btnAnim = Pop(b);
    // The item gets no parent here. As a child of the row it would vanish with it on the tap, just
    // when it has to fly in.
    GameObject* item = Shapes::EmojiObject("Item" + std::to_string(i + 1), buttons[i].item.c_str(), 0.8f,
                                           {x, 0.6f, -4.65f}, nullptr, Palette::WATER_BLUE);
    item->SetLayer(IGNORE_RAYCAST);
    click->objItem = item;
  }
}

// Completes what the levels have in common. partFrom and partTo are the star's start and end, both
// local to FixedItems.
void Finish(Game* game, const Frame& f, Vector3 partFrom, Vector3 partTo) {
  game->cameraShake = f.shake;
  GameObject* fixed = GameObject::Create("FixedItems");
  // Chosen items are moved under this parent, and OnMovingCorrectItem searches it for parts, so it
  // must be set before the first tap.
  game->tffFixedItems = fixed->transform;
  // A little star that snaps onto the repaired spot.
  GameObject* part = Shapes::EmojiObject("Part", engine::Emoji::STAR, 0.7f, partFrom, fixed->transform);
  part->SetLayer(IGNORE_RAYCAST);
  // The star rests at partFrom until the winning sequence calls OnMovingCorrectItem, then slides
  // to partTo.
  part->AddComponent<PositionItem>()->correctPos = partTo;
  GameObject* controller = GameObject::Create("Result");
  game->_animController = Pop(controller);
  // Both marks start hidden, and the shared win or lose step reveals the one that applies. The
  // game keeps its own lists, so a level can add pictures to them before Finish is called.
  game->objsWinShow.push_back(Sprite("Tick", "\xE2\x9C\x85", 1.3f, {0, 5.2f, -2}, false));
  game->objsLoseShow.push_back(Sprite("Cross", "\xE2\x9D\x8C", 1.3f, {0, 5.2f, -2}, false));
  auto* relay = GameObject::Create("Relay")->AddComponent<CameraShakeAnimation>();
  (void)relay;
}

Game* BuildAirConditioner(const Frame& f) {
  auto* g = GameObject::Create("AirConditionerGame")->AddComponent<AirConditionerGame>();
  GameObject* unit = Block("Unit", {2.6f, 1.1f, 0.8f}, Palette::WHITE, {3.0f, 3.4f, 0.8f});
  // The soiled look is just a texture on the unit's material; the winning sequence replaces it
  // with the plain white correctTexture.
  unit->GetComponent<engine::MeshRenderer>()->material()->SetTexture(
      "_MainTex", Shapes::DirtMask(64, 4, Color::FromHex(0x9A8F6A), Color::FromHex(0x7D8B5C)));
  g->_airRender = unit->GetComponent<engine::MeshRenderer>();
  g->correctTexture = engine::TextureFactory::Solid(4, 4, Palette::WHITE);
  GameObject* drop = Sprite("Drip", engine::Emoji::DROPLET, 0.6f, {3.0f, 2.5f, 0.2f});
  auto* body = drop->AddComponent<engine::Rigidbody>();
  // Kinematic keeps the drop hanging under the unit until the losing sequence releases it.
  body->SetKinematic(true);
  drop->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  g->_dropAir = body;
  g->_animDrop = Pop(drop);
  GameObject* bob = Sprite("Bob", "\xF0\x9F\xA7\x8D", 1.8f, {1.5f, 0.9f, -0.8f});
  g->_animBob = Pop(bob);
  GameObject* happy = Sprite("BobHappy", "\xF0\x9F\x98\x84", 0.7f, {1.5f, 2.2f, -0.9f});
  // Created disabled: the winning sequence enables it, and that alone plays the pop.
  g->_animBobWin = Pop(happy, false);
  g->objsWinHide.push_back(Sprite("Sweat", "\xF0\x9F\xA5\xB5", 0.8f, {1.5f, 2.3f, -1.0f}));
  Finish(g, f, {2.0f, 3.0f, 0.2f}, {3.0f, 3.0f, 0.2f});
  return g;
}

Game* BuildElectric(const Frame& f) {
  auto* g = GameObject::Create("ElectricGame")->AddComponent<ElectricGame>();
  Block("Panel", {1.6f, 2.0f, 0.2f}, Color::FromHex(0xB0B8C4), {1.49f, 1.6f, 1.2f});
  Sprite("Socket", "\xF0\x9F\x94\x8C", 1.0f, {1.49f, 1.5f, 1.0f});
  g->objsWinHide.push_back(Sprite("Sparks", "\xE2\x9A\xA1", 1.2f, {1.2f, 2.3f, 0.9f}));
  GameObject* shock = Sprite("Shock", "\xF0\x9F\x98\xB5", 1.4f, {-2.6f, 1.6f, -1.5f});
  // Fired with "active" in the losing sequence, once the item has flown over to this picture.
  g->_loseAnim = Pop(shock);
  Finish(g, f, {0.4f, 2.8f, 0.8f}, {1.49f, 2.7f, 0.8f});
  return g;
}

Game* BuildFire(const Frame& f) {
  auto* g = GameObject::Create("FireGame")->AddComponent<FireGame>();
  Block("Bin", {1.2f, 1.2f, 1.2f}, Color::FromHex(0x8E9AAB), {0, 0.6f, -1.5f});
  // Kept out of objsWinHide because it has to burn on after the shared winning step; the winning
  // sequence hides it 2.5 s later.
  GameObject* fire = Sprite("Fire", "\xF0\x9F\x94\xA5", 2.6f, {0, 2.2f, -1.8f});
  g->objFire = fire;
  g->objsWinShow.push_back(Sprite("Foam", "\xF0\x9F\x92\xA8", 2.0f, {0, 1.7f, -2.3f}, false));
  Finish(g, f, {-1.5f, 3.8f, -2}, {0, 3.8f, -2});
  return g;
}

Game* BuildOven(const Frame& f) {
  auto* g = GameObject::Create("OvenGame")->AddComponent<OvenGame>();
  Block("Oven", {2.4f, 2.2f, 1.6f}, Color::FromHex(0x4A4E5A), {-1.6f, 1.1f, -1.0f});
  GameObject* door = Block("Door", {1.8f, 1.3f, 0.1f}, Color::FromHex(0x2B2D42), {-1.6f, 1.0f, -1.85f});
  // The door, the duck and the chef all start with their animators off, so none of them pops when
  // the level opens.
  g->_OvenOpen = Pop(door, false);
  GameObject* duck = Sprite("Duck", engine::Emoji::DUCK, 0.9f, {-1.6f, 1.0f, -1.95f});
  g->_duckAnim = Pop(duck, false);
  g->objsWinHide.push_back(Sprite("Smoke", "\xF0\x9F\x92\xA8", 1.3f, {-1.2f, 2.8f, -1.9f}));
  GameObject* chef = Sprite("Chef", "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8D\xB3", 1.6f, {1.6f, 1.0f, -1.5f});
  g->_winloseAnim = Pop(chef, false);
  Finish(g, f, {-2.8f, 2.9f, -2.0f}, {-1.6f, 2.9f, -2.0f});
  return g;
}

Game* BuildScreen(const Frame& f) {
  auto* g = GameObject::Create("ScreenGame")->AddComponent<ScreenGame>();
  GameObject* pc = GameObject::Create("PC");
  // The monitor, stand and screen are placed relative to this root, so the pop on the root scales
  // the whole computer as one.
  pc->transform->SetPosition({0, 1.8f, -1.2f});
  Shapes::MeshObject("Monitor", MF::Box({3.0f, 2.0f, 0.25f}), engine::Material::Create(Palette::INK), {0, 0, 0}, pc->transform);
  Shapes::MeshObject("Stand", MF::Box({0.3f, 1.2f, 0.2f}), engine::Material::Create(Palette::COOL_GREY), {0, -1.4f, 0.1f}, pc->transform);
  // The screen lies at z -0.14, just ahead of the monitor's front face at -0.125; on or behind
  // that face it would not show properly.
  GameObject* screen = Shapes::MeshObject("Screen", MF::Quad(2.7f, 1.7f), engine::Material::Create(Palette::WHITE),
                                          {0, 0, -0.14f}, pc->transform);
  engine::Material* m = screen->GetComponent<engine::MeshRenderer>()->material();
  m->SetTexture("_MainTex", Shapes::EmojiSprite("\xF0\x9F\x90\x9B", 1, Palette::WARNING_RED)->texture);
  // Shapes::MeshObject sets no layer in these calls, so the layer is applied here to the finished
  // parts; parts added later need it too.
  for (auto* t : pc->GetComponentsInChildren<engine::Transform>(true)) t->gameObject->SetLayer(IGNORE_RAYCAST);
  g->screenRenderer = screen->GetComponent<engine::MeshRenderer>();
  g->winTexture = Shapes::EmojiSprite(engine::Emoji::SMILE, 1, Palette::SUCCESS_GREEN)->texture;
  g->loseTexture = Shapes::EmojiSprite("\xF0\x9F\x92\x80", 1, Palette::WARNING_RED)->texture;
  g->_animScreen = Pop(pc);
  g->objPC = pc;
  GameObject* face = Sprite("Face", "\xF0\x9F\xA5\xB3", 1.0f, {2.3f, 3.2f, -1.4f});
  g->_winAnimFace = Pop(face, false);
  Finish(g, f, {-1.8f, 3.3f, -1.6f}, {-0.9f, 3.3f, -1.6f});
  return g;
}

Game* BuildToilet(const Frame& f) {
  auto* g = GameObject::Create("ToiletGame")->AddComponent<ToiletGame>();
  Sprite("Toilet", engine::Emoji::TOILET, 3.0f, {0, 1.5f, -1.0f});
  GameObject* water = Shapes::MeshObject("Water", MF::Cylinder(1.1f, 0.3f, 24), engine::Material::Create(Palette::WATER_BLUE),
                                         {0, 2.6f, -1.6f});
  water->SetLayer(IGNORE_RAYCAST);
  g->objWater = water;
  // Starts hidden, unlike the water and the item beside it.
  g->objBrown = Sprite("Brown", engine::Emoji::POOP, 1.6f, {0, 3.6f, -1.8f}, false);
  g->EndItem = Sprite("Lid", "\xF0\x9F\x92\xA6", 1.0f, {0.9f, 3.0f, -1.7f});
  // An empty object that only marks a place in the scene, as does BobPosition below.
  GameObject* duckAt = GameObject::Create("DuckPosition");
  duckAt->transform->SetPosition({0.2f, 1.2f, -1.0f});
  g->tfDuckPosition = duckAt->transform;
  GameObject* bobAt = GameObject::Create("BobPosition");
  bobAt->transform->SetPosition({-1.9f, 1.5f, -2.0f});
  g->tfBobPosition = bobAt->transform;
  GameObject* bob = Sprite("Bob", "\xF0\x9F\xA7\x8D", 1.8f, {-2.6f, 0.9f, -1.2f});
  g->_winloseAnim = Pop(bob);
  Finish(g, f, {2.4f, 1.5f, -1.8f}, {1.4f, 1.5f, -1.8f});
  return g;
}

Game* BuildVacuum(const Frame& f) {
  auto* g = GameObject::Create("VacuumGame")->AddComponent<VacuumGame>();
  Block("Vacuum", {1.3f, 0.8f, 0.9f}, Color::FromHex(0xE2574C), {-0.61f, 0.5f, -1.0f});
  Shapes::MeshObject("Hose", MF::Cylinder(0.12f, 1.6f, 12), engine::Material::Create(Palette::INK), {0.3f, 1.2f, -1.0f},
                     nullptr, {0, 0, -35})->SetLayer(IGNORE_RAYCAST);
  // The three effects start inactive, so nothing looks wrong with the vacuum until a sequence
  // shows them.
  g->objSmoke = Sprite("Smoke", "\xF0\x9F\x92\xA8", 1.4f, {-0.6f, 1.7f, -1.5f}, false);
  g->objEplode = Sprite("Explode", "\xF0\x9F\x92\xA5", 1.8f, {-0.6f, 1.2f, -1.7f}, false);
  g->objFire = Sprite("Fire", "\xF0\x9F\x94\xA5", 1.6f, {-0.2f, 1.3f, -1.9f}, false);
  // The root stands at floor level with its picture half a unit above, so moving or turning the
  // root pivots the duck at its foot.
  GameObject* duck = GameObject::Create("Duck");
  duck->transform->SetPosition({1.8f, 0, -1.0f});
  Shapes::EmojiObject("Picture", engine::Emoji::DUCK, 1.0f, {0, 0.5f, 0}, duck->transform)->SetLayer(IGNORE_RAYCAST);
  g->objDuck = duck;
  g->objsWinHide.push_back(Sprite("Dust", "\xF0\x9F\x8C\xAB\xEF\xB8\x8F", 1.2f, {-2.0f, 0.6f, -1.4f}));
  Finish(g, f, {-2.2f, 2.2f, -1.4f}, {-0.6f, 1.6f, -1.4f});
  return g;
}

// One level's recipe: the function that builds its scene, the default wall colour, and the buttons
// used when the tunables give no usable row.
struct Repair {
  Game* (*build)(const Frame&);
  Color wall;
  std::vector<ButtonSpec> buttons;  // the default row
};

const Repair& RepairOf(int level) {
  // The order is the level number: the first entry is FixIt_1. The table is static, so the
  // returned reference stays valid after the call.
  static const Repair repairs[] = {
      {BuildAirConditioner, Color::FromHex(0xD9F1F4), {{"\xF0\x9F\x94\xA7", true}, {"\xF0\x9F\x8D\x8C", false}, {"\xF0\x9F\xA7\xA6", false}}},
      {BuildElectric, Color::FromHex(0xFFF2C6), {{"\xF0\x9F\x92\xA7", false}, {"\xF0\x9F\xAA\x9B", true}, {"\xF0\x9F\x8D\xB4", false}}},
      {BuildFire, Color::FromHex(0xFFDCD2), {{"\xE2\x9B\xBD", false}, {"\xF0\x9F\xA7\xB9", false}, {"\xF0\x9F\xA7\xAF", true}}},
      {BuildOven, Color::FromHex(0xF3E6D8), {{"\xF0\x9F\xA7\xA4", true}, {"\xF0\x9F\xA5\x84", false}}},
      {BuildScreen, Color::FromHex(0xE3E8F8), {{"\xF0\x9F\x94\xA8", false}, {"\xF0\x9F\x92\xBE", true}, {"\xF0\x9F\x8D\xB5", false}}},
      {BuildToilet, Color::FromHex(0xDDF3E4), {{"\xF0\x9F\xA7\xBB", false}, {engine::Emoji::PLUNGER, true}}},
      {BuildVacuum, Color::FromHex(0xEDE0F7), {{"\xF0\x9F\x92\xA7", false}, {"\xF0\x9F\x94\x8C", true}, {"\xF0\x9F\x8D\x9D", false}}},
  };
  // A number out of range takes the nearest level: 0 gives the first entry and 9 the seventh. A
  // new entry needs the 7 raised here and in Describe.
  return repairs[std::clamp(level, 1, 7) - 1];
}

int LevelNumber(const std::string& scene) {
  // Reads what follows the last underscore: "FixIt_3" gives 3. A name without an underscore counts
  // as level 1.
  const size_t at = scene.rfind('_');
  if (at == std::string::npos) return 1;
  // atoi returns 0 when no digits follow, which RepairOf turns into the first level.
  return std::atoi(scene.c_str() + at + 1);
}

}  // namespace

std::vector<ButtonSpec> ReadButtons(const LooGames::LevelTunables& tun, const std::vector<ButtonSpec>& fallback) {
  const nlohmann::json& raw = tun.Raw();
  // A level that sets no buttons is normal and takes the default row without a message; a row that
  // is present but unusable is reported below.
  if (!raw.contains("buttons")) return fallback;
  std::vector<ButtonSpec> out;
  // Any other type leaves the list empty, which the check after the loop rejects.
  if (raw["buttons"].is_array()) {
    int i = 0;
    for (const auto& j : raw["buttons"]) {
      // The index advances for entries that are left out too, so the message names the position in
      // the tunables: if the first of three is bad, the next is still buttons[1].
      const std::string at = "buttons[" + std::to_string(i++) + "]";
      ButtonSpec b;
      if (j.is_object()) {
        b.item = j.value("item", std::string());
        b.correct = j.value("correct", false);
      }
      // Every button carries an item: a tap on one without would decide nothing and end nothing.
      if (b.item.empty()) {
        tun.Reject(at, "needs an \"item\" (the emoji that flies in); left out");
        continue;
      }
      out.push_back(b);
    }
  }
  bool anyCorrect = false;
  for (const ButtonSpec& b : out) anyCorrect = anyCorrect || b.correct;
  // The row is replaced as a whole, not patched: two valid buttons with neither marked correct
  // give the default row. Several correct ones are accepted.
  if (out.empty() || !anyCorrect) {
    tun.Reject("buttons", "needs at least one button with an item and one marked \"correct\"; the level's own row instead");
    return fallback;
  }
  return out;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const Repair& repair = RepairOf(LevelNumber(sceneName));
  // Read before anything is built; the result is a copy, so the table's default row stays
  // untouched.
  const std::vector<ButtonSpec> buttons = ReadButtons(tun, repair.buttons);
  const Frame frame = BuildRoom(tun, repair.wall);
  Game* game = repair.build(frame);
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  // Comes last because the buttons need the finished game to register their row with.
  BuildButtons(game, buttons);
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "FixItGame";
  // Yields the scene names whose number LevelNumber later reads back.
  game.scenes = LooGames::NumberedScenes("FixIt_", 7);
  game.build = BuildLevel;
  // Makes a new bot on each call, owned by the caller.
  game.bot = [] { return std::make_unique<FixItBot>(); };
  return game;
}

}  // namespace FixItGame
