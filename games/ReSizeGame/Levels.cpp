/*
 * Builds a size correction level from its tunables. ReadObjects validates the object list and
 * guarantees at least one object to fix; BuildLevel then creates the room, the Game, a pickable
 * ResizeItem per entry, the reacting face and the optional tutorial. Bad values are reported
 * through Reject and replaced or left out, so the level still loads. The number of objects to fix
 * bounds CompleteScore, which is therefore set after the objects are made.
 */
#include "games/ReSizeGame/Levels.h"

#include <cmath>

#include "framework/behaviours/Emoji.h"
#include "framework/events/GameViewChannels.h"
#include "games/ReSizeGame/Game.h"
#include "games/ReSizeGame/ResizeItem.h"
#include "games/ReSizeGame/bot/ReSizeBot.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelStage.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"
#include "platform/render/ui/UiBuilder.h"

namespace ReSizeGame {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Palette = engine::Palette;
namespace Shapes = LooGames::Shapes;

namespace {

struct Kind {
  const char* name;
  const char* emoji;
  float size;  // world height at its normal size
};

// The first entry is the fallback for an unknown kind and for a level with nothing to fix, so the
// toilet has to stay first.
const Kind KINDS[] = {
    {"toilet", engine::Emoji::TOILET, 1.5f},   {"roll", engine::Emoji::PAPER_ROLL, 0.9f},
    {"soap", engine::Emoji::SOAP, 0.8f},       {"duck", engine::Emoji::DUCK, 0.8f},
    {"plunger", engine::Emoji::PLUNGER, 1.3f}, {"toothbrush", "\xF0\x9F\xAA\xA5", 0.9f},
    {"sponge", "\xF0\x9F\xA7\xBD", 0.8f},      {"bathtub", "\xF0\x9F\x9B\x81", 1.5f},
    {"poop", engine::Emoji::POOP, 0.8f},
};

// An unknown name gives the first kind without a Reject message.
const Kind& KindOf(const std::string& name) {
  for (const Kind& k : KINDS)
    if (name == k.name) return k;
  return KINDS[0];
}

struct Placed {
  // Points into the static KINDS table, so it stays valid when the list is copied or returned.
  const Kind* kind;
  float x, y, scale;
  bool correct;
};

// Limits for an object's centre, not its edges. The Reject text in ReadObjects repeats both
// numbers.
constexpr float MAX_X = 2.4f, MAX_Y = 3.4f;

// [{"kind": "duck", "at": [x, y], "scale": 1.6, "correct": false}, ...]
std::vector<Placed> ReadObjects(const LooGames::LevelTunables& tun) {
  std::vector<Placed> out;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("objects") && raw["objects"].is_array())
    for (const auto& o : raw["objects"]) {
      // The shape is checked first because get<float>() throws on a value that is not a number.
      if (!o.is_object() || !o.contains("at") || !o["at"].is_array() || o["at"].size() != 2 ||
          !o["at"][0].is_number() || !o["at"][1].is_number()) {
        tun.Reject("objects", "an entry has no \"at\": [x, y]; it is left out");
        continue;
      }
      const std::string kind = o.value("kind", std::string("toilet"));
      Placed p{&KindOf(kind), o["at"][0].get<float>(), o["at"][1].get<float>(), o.value("scale", 1.0f),
               o.value("correct", false)};
      if (!(p.scale > 0)) {
        tun.Reject("objects", "a scale must be above 0; 1.5 instead");
        p.scale = 1.5f;
      }
      if (std::abs(p.x) > MAX_X || std::abs(p.y) > MAX_Y) {
        tun.Reject("objects", "a point lies off the screen (|x| <= 2.4, |y| <= 3.4); it is pulled onto it");
        // For example, a point at (3, -4) moves to (2.4, -3.4).
        p.x = std::clamp(p.x, -MAX_X, MAX_X);
        p.y = std::clamp(p.y, -MAX_Y, MAX_Y);
      }
      out.push_back(p);
    }
  // Counted after the loop, so entries left out do not count. A list holding only correct objects
  // also gets the extra toilet, since it could not be won otherwise.
  int fixable = 0;
  for (const Placed& p : out) fixable += p.correct ? 0 : 1;
  if (fixable == 0) {
    tun.Reject("objects", "needs at least one object to fix; one big toilet instead");
    out.push_back({&KINDS[0], 0, 0, 1.6f, false});
  }
  return out;
}

// Creates the face with its sprite sets and returns the component for Game to drive.
Brivolt::Emoji* MakeFace(Vector3 at, float size) {
  GameObject* face = GameObject::Create("Face");
  face->transform->SetPosition(at);
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  auto* emoji = face->AddComponent<Brivolt::Emoji>();
  emoji->_sprireRender = renderer;
  const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\xA4\xA2", engine::Emoji::ANGRY, "\xF0\x9F\x98\xB1",
                         "\xF0\x9F\x98\x84"};  // GOOD, SICK, ANGRY, SCARE, HAPPY
  // The position in _listEmoji carries the meaning, so the order of faces must be kept.
  for (const char* f : faces) emoji->_listEmoji.push_back(Shapes::EmojiSprite(f, size, Palette::SUCCESS_GREEN));
  emoji->_listHappy = {Shapes::EmojiSprite("\xF0\x9F\x98\x84", size, Palette::SUCCESS_GREEN),
                       Shapes::EmojiSprite("\xF0\x9F\x98\x8D", size, Palette::SUCCESS_GREEN),
                       Shapes::EmojiSprite("\xF0\x9F\x91\x8D", size, Palette::SUCCESS_GREEN)};
  emoji->_listAngry = {Shapes::EmojiSprite(engine::Emoji::ANGRY, size, Palette::WARNING_RED)};
  emoji->_animEmoji = face->AddComponent<engine::Animator>();
  // The opening sprite is in none of the lists above.
  renderer->sprite = Shapes::EmojiSprite("\xF0\x9F\xA4\x94", size, Palette::SUCCESS_GREEN);  // thinking
  return emoji;
}

}  // namespace

void BuildLevel(const std::string& sceneName) {
  LooGames::LevelTunables tun = LooGames::LevelTunables::Load(sceneName);
  LooGames::Stage stage = LooGames::MakeStage(tun);

  auto tiles = engine::Material::Create(
      Color::white(),
      Shapes::Tiles(128, 4, tun.Colour("tileColor", Palette::PORCELAIN), tun.Colour("groutColor", Palette::COOL_GREY)));
  // 5 by 7 repeats on a 14 by 20 wall give about 2.8 by 2.86 units each, so the tiles look nearly
  // square.
  tiles->SetTextureScale("_MainTex", {5, 7});
  Shapes::MeshObject("Wall", engine::MeshFactory::Box({14, 20, 0.5f}), tiles, {0, 0, 2});
  Shapes::MeshObject("Floor", engine::MeshFactory::Box({14, 3, 4}),
                     engine::Material::Create(tun.Colour("floorColor", Color::FromHex(0x9C7B5B))), {0, -5.4f, 0});

  GameObject* gameGo = GameObject::Create("ReSizeGame");
  auto* game = gameGo->AddComponent<Game>();
  game->GameMode = BaseGame::GAMEMODE::PROGRESS;
  game->ScoreEvent = GameViewChannels::Score();
  game->_mainCamera = stage.camera;
  game->detalY = tun.Float("dragStep", 10.0f);
  // At zero, Game::UpdateGame would take a step in every frame the pointer is held on an item,
  // even without movement.
  if (!(game->detalY > 0)) {
    tun.Reject("dragStep", "must be above 0 pixels; 10 instead");
    game->detalY = 10.0f;
  }

  const std::vector<Placed> objects = ReadObjects(tun);
  int fixable = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    const Placed& p = objects[i];
    GameObject* go = Shapes::EmojiObject(std::string(p.kind->name) + std::to_string(i + 1), p.kind->emoji, p.kind->size,
                                         {p.x, p.y, 0});
    go->transform->SetLocalScale({p.scale, p.scale, p.scale});
    // Correct objects get this layer too; ResizeItem::Start moves them off it.
    go->SetLayer(Game::PICK_LAYER);
    // Uses the kind's normal size, as the scale is already on the transform.
    go->AddComponent<engine::BoxCollider>()->SetSize({p.kind->size, p.kind->size, 0.4f});
    auto* item = go->AddComponent<ResizeItem>();
    item->isCorrect = p.correct;
    if (!p.correct) {
      ++fixable;
      // Puts the marker at the object's upper right corner, with the scale capped so that a big
      // object does not push it too far out. A duck of 0.8 at scale 1.6 gives 0.8 * 1.4 * 0.5 =
      // 0.56. The marker is not a child of the object, so it keeps its size and place while the
      // object is resized.
      const float half = p.kind->size * std::min(p.scale, 1.4f) * 0.5f;
      item->objAcctive =
          Shapes::EmojiObject("Wrong" + std::to_string(i + 1), "\xE2\x9D\x93", 0.45f, {p.x + half, p.y + half, -0.3f});
    }
  }
  game->CompleteScore = tun.Int("completeScore", fixable);
  // With 3 objects to fix, an authored 5 becomes 3, since more could not be reached. ReadObjects
  // keeps fixable at 1 or more, so the range is not empty.
  if (game->CompleteScore < 1 || game->CompleteScore > fixable) {
    tun.Reject("completeScore", "must lie between 1 and the number of objects to fix; all of them instead");
    game->CompleteScore = fixable;
  }

  game->_emoji = MakeFace({2.1f, -3.4f, -0.5f}, 0.7f);  // on the floor, clear of the heads-up bar
  // Without the tutorial objTut stays empty, which Game checks before hiding it on a press.
  if (tun.Bool("tutorial", true)) {
    GameObject* tut = GameObject::Create("Tutorial");
    Shapes::EmojiObject("Hand", "\xF0\x9F\x91\x86", 0.9f, {1.9f, -2.9f, -1.0f}, tut->transform);
    Shapes::EmojiObject("Arrows", "\xE2\x86\x95\xEF\xB8\x8F", 0.8f, {1.9f, -1.9f, -1.0f}, tut->transform);
    game->objTut = tut;
  }
}

LooGames::MiniGame Describe() {
  LooGames::MiniGame game;
  game.name = "ReSizeGame";
  game.scenes = LooGames::NumberedScenes("ReSize_", 3);
  game.build = BuildLevel;
  game.bot = [] { return std::make_unique<ReSizeBot>(); };
  return game;
}

}  // namespace ReSizeGame
