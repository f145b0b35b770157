/*
 * Turns the roll's physics reports into a hop or a lost run. Both report handlers feed OnContact,
 * which picks the outcome by the other object's name, and OnJump starts the Hop coroutine. isJump
 * only blocks a second hop: touching another solid object in mid-hop still loses.
 */
#include "games/DriveTP1Game/ToiletPaper.h"

#include <cctype>
#include <string>

#include "framework/game/HapticFeedback.h"
#include "games/DriveTP1Game/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Collider.h"
#include "presentation/sound/SoundSystem.h"

namespace DriveTP1Game {

namespace {
// The word must be given in lower case, as only the name is lowered: "JumpRamp" matches "jump".
bool NameHas(const engine::GameObject& go, const char* word) {
  std::string name = go.name;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.find(word) != std::string::npos;
}
void CollectSound() {
  if (SoundSystem* s = SoundSystem::Instance()) s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
}
}  // namespace

void ToiletPaper::OnTriggerEnter(engine::Collider& other) { OnContact(other.gameObject, other.isTrigger()); }

void ToiletPaper::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* c = collision.collider.Get();
  // A report without a collider counts as solid.
  OnContact(collision.gameObject.Get(), c && c->isTrigger());
}

void ToiletPaper::OnContact(engine::GameObject* other, bool otherIsTrigger) {
  Game* g = GetGame();
  if (!g || !other || otherIsTrigger) return;
  if (NameHas(*other, "jump")) {
    OnJump();
    return;
  }
  g->OnWillWin(false);
}

void ToiletPaper::OnJump() {
  if (isJump) return;
  StartCoroutine(Hop());
}

engine::Coroutine ToiletPaper::Hop() {
  isJump = true;
  CollectSound();
  if (engine::Transform* d = objDisplay.Get())
    engine::Tweens::LocalMoveY(d, HOP_HEIGHT, HOP_UP).SetEase(engine::Ease::OUT_CUBIC);
  // Waits out the rise, so the two tweens don't pull on the same local y together.
  co_await engine::WaitSeconds(HOP_UP);
  // Fetched again because the display may have gone during the wait.
  if (engine::Transform* d = objDisplay.Get()) engine::Tweens::LocalMoveY(d, 0, HOP_DOWN).SetEase(engine::Ease::IN_CUBIC);
  co_await engine::WaitSeconds(HOP_DOWN);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  CollectSound();
  isJump = false;
}

}  // namespace DriveTP1Game
