/*
 * Builds the falling things and the mess as templates that the game later instantiates by name.
 * Registration only stores a builder for each name; a builder fills an empty root with an emoji
 * picture, a trigger target and a body. Dirty things also get a hidden splash, which waits as a
 * child until OnStartColor swaps it for the picture.
 */
#include "games/CatchThemGame/DropItems.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/text/Emoji.h"
#include "games/common/LevelShapes.h"
#include "presentation/sound/SoundSystem.h"

namespace CatchThemGame {

namespace Shapes = LooGames::Shapes;

void DropItem::OnTriggerEnter(engine::Collider& other) { engine::Log::Error("-----" + other.gameObject->name); }

void PoopItem::OnStartColor() {
  if (engine::GameObject* splash = objSplash.Get()) {
    splash->SetActive(true);
    // Moved up beside the thing, keeping its place in the world, so the splash is not destroyed
    // along with the thing. The parent is read at this moment, so the thing must already have left
    // the hand.
    splash->transform->SetParent(transform->parent(), true);
  }
  if (objDisplay) objDisplay->SetActive(false);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_SPLASH);
}

namespace {

constexpr int IGNORE_RAYCAST = 2;
constexpr float SIZE = 1.1f;

void Thing(engine::GameObject& root, const char* glyph, bool dirty) {
  root.SetLayer(IGNORE_RAYCAST);  // taps go to the play area behind, wherever they land
  engine::GameObject* display = Shapes::EmojiObject("Display", glyph, SIZE, {0, 0, 0}, root.transform);
  display->SetLayer(IGNORE_RAYCAST);
  root.AddComponent<engine::SphereCollider>()->SetRadius(SIZE * 0.45f);
  root.AddComponent<engine::Rigidbody>();
  root.AddComponent<DropItem>();
  // The PoopItem added below is the mark Game::IsDirty looks for, so a clean thing must never
  // carry one.
  if (!dirty) return;
  auto* poop = root.AddComponent<PoopItem>();
  poop->objDisplay = display;
  engine::GameObject* splash = Shapes::EmojiObject("Splash", "\xF0\x9F\x92\xA6", SIZE * 1.3f, {0, 0, -0.05f}, root.transform,
                                                   engine::Color(0.55f, 0.35f, 0.17f));
  splash->SetLayer(IGNORE_RAYCAST);
  splash->SetActive(false);
  poop->objSplash = splash;
}

}  // namespace

void RegisterDropTemplates() {
  struct Entry {
    const char* name;
    const char* glyph;
    bool dirty;
  };
  // Static because each builder keeps a pointer to its entry and runs long after this function has
  // returned.
  static const Entry entries[] = {{"Paper", engine::Emoji::PAPER_ROLL, false}, {"Soap", engine::Emoji::SOAP, false},
                                  {"Duck", engine::Emoji::DUCK, false},        {"Sponge", "\xF0\x9F\xA7\xBD", false},
                                  {"Poop", engine::Emoji::POOP, true},         {"Germ", engine::Emoji::GERM, true}};
  for (const Entry& e : entries) {
    const Entry* entry = &e;
    engine::Templates::Register(std::string("CatchThem/") + e.name,
                                [entry](engine::GameObject& root) { Thing(root, entry->glyph, entry->dirty); });
  }
  // Pictures only, with no body, so the mess stays where it is placed.
  engine::Templates::Register("CatchThem/Mess", [](engine::GameObject& root) {
    Shapes::EmojiObject("Puddle", "\xF0\x9F\x92\xA6", 1.4f, {0, 0, 0}, root.transform)->SetLayer(IGNORE_RAYCAST);
    Shapes::EmojiObject("Roll", engine::Emoji::PAPER_ROLL, 0.7f, {0.5f, -0.2f, -0.1f}, root.transform)->SetLayer(IGNORE_RAYCAST);
  });
}

}  // namespace CatchThemGame
