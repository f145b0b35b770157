/*
 * Moves one roll between shelf, basket and free flight by switching its collider, animator, tag
 * and rigidbody together. OnJump ends its contacts, OnDie throws it, and the delayed BackOnShelf
 * hands it to the game and restores the tag that OnDie blanked. isDie spans the flight, so a
 * second knock during it does nothing.
 */
#include "games/ShoppingGame/ToiletPaperItem.h"

#include "games/ShoppingGame/Game.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ShoppingGame {

void ToiletPaperItem::OnJump() {
  inBasket = true;
  // Out of the shelf's physics: a basket roll neither meets the cart nor the recycling zone.
  if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
}

void ToiletPaperItem::OnDie() {
  if (isDie) return;
  isDie = true;
  inBasket = false;
  // A tween left running would go on writing the position that the rigidbody is about to drive.
  engine::Tweens::Kill(transform);
  if (engine::Transform* display = objDisplay.Get()) engine::Tweens::Kill(display);
  if (engine::Animator* anim = _animItem.Get()) {
    anim->SetEnabled(true);
    anim->Play("Tumble", -1, 0.0f);
  }
  transform->SetParent(nullptr, true);
  gameObject->SetTag("Untagged");
  if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(true);
  auto* body = GetComponent<engine::Rigidbody>();
  // A roll knocked out earlier may still carry its body, so one is added just when absent.
  if (!body) body = gameObject->AddComponent<engine::Rigidbody>();
  body->AddForce({static_cast<float>(engine::Random::Range(-400, 400)), PUSH_UP,
                  static_cast<float>(engine::Random::Range(-400, 400))});
  Invoke([this] { BackOnShelf(); }, BACK_ON_SHELF_SECONDS);
}

void ToiletPaperItem::BackOnShelf() {
  // Cleared before the run-state test: after the level has ended the flight still finishes, but
  // the roll gets neither a shelf nor its tag.
  isDie = false;
  Game* g = _game.Get();
  if (!g || g->GetRunState() != ::BaseGame::RunState::RUNNING) return;
  g->AddBackItem(gameObject);
  gameObject->SetTag(currentTag);
}

void ToiletPaperItem::OnShelf() {
  inBasket = false;
  if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(true);
  if (engine::Animator* anim = _animItem.Get()) {
    anim->SetEnabled(false);
    anim->transform->SetLocalRotation(engine::Quaternion::identity());
  }
}

}  // namespace ShoppingGame
