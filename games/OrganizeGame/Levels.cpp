/*
 * Builds a toilet queue scene from its tunables. ReadQueue turns the raw values into two toilet
 * kinds and a list of visitors that one of them accepts; BuildLevel then creates the stage,
 * toilets, big face and visitors, stores them in the Game component and calls its Setup. A swipe
 * surface is connected last and forwards presses, drags and releases to the game. The tables of
 * signs, faces and colours are all indexed by TOILETTYPE, so a new kind needs an entry in each, in
 * the same order.
 */
#include "games/OrganizeGame/Levels.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "games/OrganizeGame/CharacterItem.h"
#include "games/OrganizeGame/ToiletItem.h"
#include "games/OrganizeGame/bot/OrganizeBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "games/common/SwipeSurface.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace OrganizeGame {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace MF = engine::MeshFactory;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

// Signs by kind: men's room, women's room, paw prints.
const char* const SIGNS[TOILETTYPE_COUNT] = {"\xF0\x9F\x9A\xB9", "\xF0\x9F\x9A\xBA", "\xF0\x9F\x90\xBE"};
// Faces by kind: a boy, a girl, a dog.
const char* const FACES[TOILETTYPE_COUNT] = {"\xF0\x9F\x91\xA6", "\xF0\x9F\x91\xA7", "\xF0\x9F\x90\xB6"};
const Color BODY[TOILETTYPE_COUNT] = {Palette::WATER_BLUE, Color::FromHex(0xFF8FB1), Color::FromHex(0xC8954F)};
const Color ACCENT = Color::FromHex(0x9B6BDF);

// Accepts an integer from 0 to 2 or an exact upper-case name, so 2 and "ANIMAL" mean the same
// while 3, 1.0 and "boy" fail. On failure `out` is left untouched, and both callers rely on that:
// they fill it with their fallback beforehand.
bool ParseType(const nlohmann::json& j, TOILETTYPE& out) {
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    if (v < 0 || v >= TOILETTYPE_COUNT) return false;
    out = static_cast<TOILETTYPE>(v);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  const char* names[TOILETTYPE_COUNT] = {"BOY", "GIRL", "ANIMAL"};
  for (int i = 0; i < TOILETTYPE_COUNT; ++i)
    if (s == names[i]) {
      out = static_cast<TOILETTYPE>(i);
      return true;
    }
  return false;
}

TOILETTYPE ReadKind(const LooGames::LevelTunables& tun, const char* key, TOILETTYPE fallback) {
  const nlohmann::json& raw = tun.Raw();
  // A missing key is an ordinary use of the default and is not reported; only a value that cannot
  // be read is.
  if (!raw.contains(key)) return fallback;
  TOILETTYPE t = fallback;
  if (!ParseType(raw[key], t)) tun.Reject(key, "is not BOY, GIRL or ANIMAL; the default instead");
  return t;
}

// Shared by all visitors, and played on the "Model" child, not on the root. The clip writes the
// local position, which on the root would clash with the tweens that move the visitor along the
// queue.
std::shared_ptr<engine::AnimatorController> WalkController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.8f);
    // A small bob of 0.08 every 0.8 s. Setup gives each visitor a speed between 0.8 and 1, so the
    // queue does not bounce in step.
    idle->AddCurve("", AnimatedProperty::LOCAL_POSITION,
                   {{0, Vector3::zero()}, {0.4f, Vector3(0, 0.08f, 0)}, {0.8f, Vector3::zero()}});
    base.AddState("Idle", idle, true);
    return ctl;
  }();
  return c;
}

// Shared by the speech bubbles and the big face, which both pop up on "show".
std::shared_ptr<engine::AnimatorController> BubbleController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("show");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    // Has no clip of its own; it is the resting state that Show returns to.
    base.AddState("Idle", 1.0f, true);
    auto pop = std::make_shared<engine::AnimationClip>("Show", 0.3f);
    // Grows from 0.3 to 1.2 at 0.2 s and settles at 1, so the pop ends at normal size before the
    // state goes back to Idle.
    pop->AddCurve("", AnimatedProperty::LOCAL_SCALE,
                  {{0, Vector3::one() * 0.3f}, {0.2f, Vector3::one() * 1.2f}, {0.3f, Vector3::one()}});
    base.AddState("Show", pop).AddExitTransition("Idle");
    base.AddAnyStateTransition("Show").When("show");
    return ctl;
  }();
  return c;
}

// The toilet's kind is not known here: it gets the textures of all kinds, and Game::Setup later
// chooses one through SetTexture. `signs` must therefore be in TOILETTYPE order.
ToiletItem* BuildToilet(const std::string& name, float x, const std::vector<engine::TexturePtr>& signs) {
  GameObject* root = GameObject::Create(name);
  root->transform->SetPosition({x, 0, 0.9f});
  auto porcelain = engine::Material::Create(Palette::PORCELAIN);
  auto white = engine::Material::Create(Palette::WHITE);
  engine::Transform* t = root->transform;
  // Its stall: a coloured back panel, the toilet in front, the sign on the panel.
  Shapes::MeshObject("Stall", MF::Box({1.7f, 2.6f, 0.12f}), engine::Material::Create(ACCENT), {0, 1.3f, 0.9f}, t);
  Shapes::MeshObject("Base", MF::Cylinder(0.3f, 0.5f, 20, 0.24f), porcelain, {0, 0.25f, 0.1f}, t);
  Shapes::MeshObject("Bowl", MF::Cylinder(0.48f, 0.36f, 24, 0.36f), porcelain, {0, 0.68f, 0.05f}, t);
  Shapes::MeshObject("Seat", MF::Torus(0.42f, 0.07f, 24, 8), white, {0, 0.87f, 0.05f}, t);
  Shapes::MeshObject("Water", MF::Cylinder(0.36f, 0.02f, 20), engine::Material::Create(Palette::WATER_BLUE),
                     {0, 0.84f, 0.05f}, t);
  Shapes::MeshObject("Tank", MF::Box({0.9f, 0.6f, 0.3f}), porcelain, {0, 1.15f, 0.62f}, t);
  // The stall panel's front face lies at z 0.84, so at 0.8 the sign hangs just clear of it, on the
  // camera's side.
  GameObject* sign = Shapes::MeshObject("Sign", MF::Quad(0.8f, 0.8f), engine::Material::Create(Palette::WHITE),
                                        {0, 2.05f, 0.8f}, t);
  auto* toilet = root->AddComponent<ToiletItem>();
  toilet->_render = sign->GetComponent<engine::MeshRenderer>();
  toilet->_sprites = signs;
  return toilet;
}

// The root is what the queue moves and turns, the model below it bobs, and the bubble is a sibling
// of the model so that it stays steady. No position is set, because Setup lines the visitors up.
CharacterItem* BuildVisitor(engine::Transform* parent, int index, TOILETTYPE type, Brivolt::Emoji* big,
                            const std::vector<engine::SpritePtr>& bubbles) {
  GameObject* root = GameObject::Create("Visitor" + std::to_string(index + 1), parent);
  GameObject* model = GameObject::Create("Model", root->transform);
  const size_t k = static_cast<size_t>(type);
  const bool animal = type == TOILETTYPE::ANIMAL;
  auto body = engine::Material::Create(BODY[k]);
  if (animal) {
    Shapes::MeshObject("Body", MF::Box({0.5f, 0.4f, 0.8f}), body, {0, 0.35f, 0}, model->transform);
  } else {
    Shapes::MeshObject("Body", MF::Cylinder(0.28f, 0.9f, 16, 0.34f), body, {0, 0.45f, 0}, model->transform);
  }
  Shapes::EmojiObject("Face", FACES[k], animal ? 0.7f : 0.75f, {0, animal ? 0.75f : 1.25f, -0.1f}, model->transform);
  auto* item = root->AddComponent<CharacterItem>();
  item->_type = type;
  item->_anim = model->AddComponent<engine::Animator>(WalkController());
  GameObject* bubbleGo = GameObject::Create("Bubble", root->transform);
  // Animals are lower, so their bubble hangs at 1.35 and not 1.95.
  bubbleGo->transform->SetLocalPosition({0.45f, animal ? 1.35f : 1.95f, -0.2f});
  Shapes::EmojiObject("Back", "\xF0\x9F\x92\xAC", 0.8f, {0, 0, 0.02f}, bubbleGo->transform);
  GameObject* icon = GameObject::Create("Icon", bubbleGo->transform);
  // Slightly nearer the camera than the bubble's back at 0.02, so the icon is seen in front of it.
  icon->transform->SetLocalPosition({0, 0.03f, -0.02f});
  auto* bubble = bubbleGo->AddComponent<SmallEmoji>();
  bubble->_emoji = icon->AddComponent<engine::SpriteRenderer>();
  bubble->_listEmoji = bubbles;
  // All visitors point to the same big face; any wrong swipe changes that one.
  bubble->_emojiBig = big;
  bubble->_anim = bubbleGo->AddComponent<engine::Animator>(BubbleController());
  // Hidden until the visitor reaches the front, when OnReady switches it on.
  bubbleGo->SetActive(false);
  item->_emoji = bubble;
  return item;
}

// The one face that reacts to wrong swipes. Its first smile is set straight on the renderer, and
// only the angry list is filled, which is what SmallEmoji::OnWrong draws from.
Brivolt::Emoji* BuildBigFace() {
  GameObject* face = GameObject::Create("BigFace");
  face->transform->SetPosition({0, 3.4f, 1.5f});
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = renderer;
  renderer->sprite = Shapes::EmojiSprite(engine::Emoji::SMILE, 0.9f, Palette::SUCCESS_GREEN);
  emoji->_listAngry = {Shapes::EmojiSprite(engine::Emoji::ANGRY, 0.9f, Palette::WARNING_RED),
                       Shapes::EmojiSprite("\xF0\x9F\xA4\xAC", 0.9f, Palette::WARNING_RED)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>(BubbleController());
  return emoji;
}

}  // namespace

// Guarantees at least one visitor and that each fits a toilet, without which the level could not
// be won by swiping. With toilets BOY and GIRL, the list "GIRL", "ANIMAL", 7 becomes GIRL, BOY,
// BOY with two reports. The toilets are read first because they decide which visitors are allowed.
QueueContent ReadQueue(const LooGames::LevelTunables& tun) {
  QueueContent out;
  out.toilets.type1 = ReadKind(tun, "type1", TOILETTYPE::BOY);
  out.toilets.type2 = ReadKind(tun, "type2", TOILETTYPE::GIRL);
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("visitors") && raw["visitors"].is_array()) {
    int i = 0;
    for (const auto& j : raw["visitors"]) {
      const std::string at = "visitors[" + std::to_string(i++) + "]";
      // Starts as the right-hand kind, so an entry that fails to parse already holds its
      // replacement and is still added; the queue keeps its length.
      TOILETTYPE t = out.toilets.type1;
      if (!ParseType(j, t)) {
        tun.Reject(at, "is not BOY, GIRL or ANIMAL; the right-hand toilet's kind instead");
      } else if (t != out.toilets.type1 && t != out.toilets.type2) {
        // No swipe could ever send it in: the queue would wait for ever.
        tun.Reject(at, "is a kind neither toilet takes; the right-hand toilet's kind instead");
        t = out.toilets.type1;
      }
      out.visitors.push_back(t);
    }
  }
  // Reached for a missing key, a value that is not a list, and an empty list alike.
  if (out.visitors.empty()) {
    tun.Reject("visitors", "needs at least one visitor; one for each toilet instead");
    out.visitors = {out.toilets.type1, out.toilets.type2};
  }
  return out;
}

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  const QueueContent content = ReadQueue(tun);

  LooGames::StageOptions stage;
  stage.cameraPosition = {0, 5.2f, -6.2f};
  stage.cameraEuler = {30, 0, 0};
  stage.fieldOfView = 60;
  LooGames::Stage made = LooGames::MakeStage(tun, stage);
  // Sits on the camera's own object and shakes its transform; Game sets it off on a wrong swipe.
  auto* shake = made.camera->gameObject->AddComponent<Brivolt::CameraShake>();
  shake->camTransform = made.camera->transform;

  // The restroom: a floor tiled in the accent's pale tone, a back wall.
  auto floorTiles = engine::Material::Create(Color::white(), Shapes::Tiles(128, 4, Palette::PORCELAIN, Palette::COOL_GREY));
  floorTiles->SetTextureScale("_MainTex", {6, 10});
  Shapes::MeshObject("Floor", MF::Box({14, 0.2f, 24}), floorTiles, {0, -0.1f, 8});
  Shapes::MeshObject("BackWall", MF::Box({14, 8, 0.3f}), engine::Material::Create(tun.Colour("wall", Color::FromHex(0xE3D9F5))),
                     {0, 4, 20});

  std::vector<engine::TexturePtr> signTextures;
  std::vector<engine::SpritePtr> bubbles;
  for (const char* s : SIGNS) {
    // One sprite per kind serves both uses, its texture on the toilet and the sprite itself in the
    // bubble, so the picture a visitor shows is the same as the one on its toilet.
    engine::SpritePtr sprite = Shapes::EmojiSprite(s, 0.42f, Palette::COOL_GREY);
    signTextures.push_back(sprite->texture);
    bubbles.push_back(sprite);
  }

  GameObject* gameGo = GameObject::Create("OrganizeGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::NORMAL;
  game->_levelData = content.toilets;
  game->_shake = shake;
  // toilet1 must stand at positive x, the right of the screen, because OnTouchUp sends right
  // swipes to it.
  game->toilet1 = BuildToilet("ToiletRight", 2.3f, signTextures);
  game->toilet2 = BuildToilet("ToiletLeft", -2.3f, signTextures);
  Brivolt::Emoji* big = BuildBigFace();
  GameObject* players = GameObject::Create("Players");
  game->tfPlayers = players->transform;
  // Creation order becomes queue order, since Setup collects the visitors by walking the children
  // of "Players".
  for (size_t i = 0; i < content.visitors.size(); ++i)
    BuildVisitor(players->transform, static_cast<int>(i), content.visitors[i], big, bubbles);
  game->objLeft = Shapes::EmojiObject("ArrowLeft", "\xE2\xAC\x85\xEF\xB8\x8F", 0.9f, {-1.2f, 2.4f, 0.6f});
  game->objRight = Shapes::EmojiObject("ArrowRight", "\xE2\x9E\xA1\xEF\xB8\x8F", 0.9f, {1.2f, 2.4f, 0.6f});
  game->objTut = Shapes::EmojiObject("Tutorial", "\xF0\x9F\x91\x86", 0.8f, {0, 0.6f, -1.2f});
  // Needs everything above in place. Setup passes over references that are not set, so an earlier
  // call would leave the arrows and tutorial showing, or find no visitors and let the level win at
  // once.
  game->Setup();

  LooGames::SwipeSurface* surface = LooGames::SwipeSurface::Create();
  // The callbacks hold a Ref and look the game up on each event, so input that comes after the
  // game object is gone is dropped.
  engine::Ref<Game> ref(game);
  surface->onDown = [ref](Vector3 p) { if (Game* g = ref.Get()) g->OnTouch(p); };
  surface->onDrag = [ref](Vector3 p) { if (Game* g = ref.Get()) g->OnDrag(p); };
  surface->onUp = [ref](Vector3 p) { if (Game* g = ref.Get()) g->OnTouchUp(p); };
}

// Describes the game without building anything: three numbered scenes share BuildLevel, which
// tells them apart by the scene name it loads tunables for.
LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "OrganizeGame";
  game.scenes = LooGames::NumberedScenes("Organize_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<OrganizeBot>(); };
  return game;
}

}  // namespace OrganizeGame
