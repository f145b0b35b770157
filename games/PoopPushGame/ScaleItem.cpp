#include "games/PoopPushGame/ScaleItem.h"

#include <algorithm>
#include <cctype>

#include "games/PoopPushGame/BrickItem.h"
#include "games/PoopPushGame/Game.h"
#include "games/PoopPushGame/WallItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace PoopPushGame {

namespace {

void SetLayerBelow(engine::Transform* t, int layer) {
  t->gameObject->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerBelow(t->GetChild(i), layer);
}

}  // namespace

void ScaleItem::OnCreated() {
  if (int free = engine::LayerMask::NameToLayer("Free"); free >= 0) FreeLayer = free;
}

void ScaleItem::OnRotate(float degrees) {
  angles.x += degrees;
  if (engine::Transform* t = tfPoop.Get()) t->SetEulerAngles(angles);
}

void ScaleItem::Grow(float amount) {
  transform->SetLocalScale(transform->localScale() + engine::Vector3(amount, amount, amount));
  Seat();
}

void ScaleItem::Seat() {
  // The seat is the ground point just in front of the walker: the ball's bottom and back touch it.
  const float r = radius * transform->localScale().x;
  transform->SetLocalPosition({0, r, r});
}

void ScaleItem::Shoot(engine::Vector3 force) {
  if (isShot) return;
  isShot = true;
  transform->SetParent(nullptr, true);
  if (engine::GameObject* physic = objPhysic.Get())
    for (auto* c : physic->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject->AddComponent<engine::Rigidbody>();
  body->AddForce(force);
}

void ScaleItem::OnCollisionEnter(const engine::Collision& collision) {
  OnContact(collision.gameObject.Get(), collision.otherName);
}

void ScaleItem::OnContact(engine::GameObject* other, const std::string& otherName) {
  Game* g = GetGame();
  // A held ball touches nothing that counts: the walker carries it, the shot makes it a ball.
  if (!g || !isShot || g->IsWillWin() || g->GetRunState() != BaseGame::RunState::RUNNING) return;
  std::string name = otherName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.find("brick") == std::string::npos) return;
  BrickItem* brick = other ? other->GetComponent<BrickItem>() : nullptr;
  if (WallItem* wall = brick ? brick->wallItem.Get() : nullptr) {
    wall->OnCollistion();
    if (!dying) {
      dying = true;
      Invoke([this] { Delete(); }, DESTROY_SECONDS);
    }
  }
  SetPhysicLayer(FreeLayer);
}

void ScaleItem::SetPhysicLayer(int layer) {
  // The body lives on the ball's root, so the root filters the ball's contacts too.
  gameObject->SetLayer(layer);
  if (engine::GameObject* physic = objPhysic.Get()) SetLayerBelow(physic->transform, layer);
}

void ScaleItem::UpdateGame(float /*dt*/) {
  if (isShot && !IsDeleted() && transform->position().y < LOST_BELOW_Y) Delete();
}

}  // namespace PoopPushGame
