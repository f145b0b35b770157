// The poop: each contact a light pulse; the toilet splashes, the target wins, the floor loses.
#pragma once

#include <string>

#include "games/CupsGame/GameItem.h"
#include "platform/physics/CollisionReports.h"

namespace CupsGame {

class PoopItem : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float DESTROY_SECONDS = 0.2f;

  void OnCollisionEnter(const engine::Collision& collision) override { OnContact(collision.otherName); }
  void OnTriggerEnter(engine::Collider& other) override;
  // The rules by the other object's name (lower-cased).
  void OnContact(const std::string& otherName);

 private:
  void DestroyLater();
  bool dying = false;
};

}  // namespace CupsGame
