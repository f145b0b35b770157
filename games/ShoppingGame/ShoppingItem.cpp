/*
 * Turns what the cart's trigger touches into collected rolls or misses, but only during a running
 * game with the screen held. A roll joins the basket list at once, while its point comes when the
 * toss lands half a second later. A miss costs its points immediately and drops the newest rolls
 * first.
 */
#include "games/ShoppingGame/ShoppingItem.h"

#include <algorithm>

#include "games/ShoppingGame/Game.h"
#include "games/ShoppingGame/ObstacleItem.h"
#include "games/ShoppingGame/ToiletPaperItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Collider.h"

namespace ShoppingGame {

void ShoppingItem::OnTriggerEnter(engine::Collider& other) {
  Game* g = GetGame();
  if (!g || g->GetRunState() != ::BaseGame::RunState::RUNNING || !g->IsHolding()) return;
  engine::GameObject* go = other.gameObject;
  const std::string& tag = go->tag();
  if (tag == "Obstacle") {
    if (auto* obstacle = go->GetComponent<ObstacleItem>()) obstacle->OnCollisionMe();
    OnMiss();
    go->SetTag("Bob");  // it cannot be hit again before it is recycled
  } else if (tag != "Untagged" && tag != "Bob") {
    AddToiletPaper(go);
  }
}

void ShoppingItem::AddToiletPaper(engine::GameObject* rollObject) {
  auto* roll = rollObject ? rollObject->GetComponent<ToiletPaperItem>() : nullptr;
  Game* g = GetGame();
  // A roll already collected or knocked out is ignored, so none is counted twice.
  if (!roll || !g || roll->inBasket || roll->isDie) return;
  // Slot, layer and row all come from the count in the basket, so a miss that emptied part of
  // it never sends the next roll onto a taken slot.
  const int n = BasketCount();
  currentTP = n % SLOTS_PER_LAYER;
  currentLV = n / SLOTS_PER_LAYER;
  // Whole division puts two slots in a row: 0 and 1 at z = 1, 2 and 3 at z = 0.
  z = 1.0f - static_cast<float>(currentTP / 2);

  engine::Transform* t = roll->transform;
  // Keeps the world position, so the toss starts from the shelf.
  t->SetParent(tfPaper.Get(), true);
  roll->OnJump();
  const float y = currentLV * LAYER_HEIGHT;
  engine::Tweens::LocalMoveX(t, currentTP % 2 == 1 ? 0.5f : -0.5f, 0.5f);
  // Up and down take 0.25 seconds each, matching the 0.5 of the sideways moves.
  engine::Tweens::LocalMoveY(t, TOSS_HEIGHT, 0.25f).OnComplete([t, y] { engine::Tweens::LocalMoveY(t, y, 0.25f); });
  // The game may be gone when the tween ends, so the callback checks a Ref.
  engine::Ref<Game> game = g;
  engine::Tweens::LocalMoveZ(t, z, 0.5f).OnComplete([game] {
    if (Game* owner = game.Get()) owner->OnScore(1);
  });
  _toiletPapers.push_back(roll);
  if (engine::Transform* display = roll->objDisplay.Get())
    engine::Tweens::LocalRotate(display, engine::Vector3(180, 0, 0), 0.5f);

  const bool odd = currentTP % 2 == 1;
  if (odd) z -= 1.0f;
  if (currentTP + 1 == SLOTS_PER_LAYER) {
    z = 1.0f;
    currentTP = 0;
  } else {
    currentTP += 1;
  }
}

void ShoppingItem::OnMiss() {
  Game* g = GetGame();
  if (!g) return;
  g->OnScore(Game::MISS_POINTS);
  g->OnShake();
  const int k = std::min(BasketCount(), MAX_KNOCKED_OUT);
  for (int i = 0; i < k; ++i) {
    // Copied before pop_back, which would end a reference to the last element.
    engine::Ref<ToiletPaperItem> roll = _toiletPapers.back();
    _toiletPapers.pop_back();
    if (ToiletPaperItem* r = roll.Get()) r->OnDie();
  }
}

}  // namespace ShoppingGame
