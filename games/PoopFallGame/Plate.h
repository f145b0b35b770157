// Decorative pieces of the catch level: a plate that stays within a radius of where it began,
// and the splash that restarts at every point scored.
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "games/PoopFallGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace PoopFallGame {

class Plate : public GameItem {
 public:
  float radius = 1.0f;
  bool freezeX = false, freezeY = false, freezeZ = false;
  engine::Vector3 centerPoint;

  // Moves by the difference with frozen axes zeroed, then keeps within radius of the centre.
  void Translate(engine::Vector3 difference);
  void OnCreated() override { centerPoint = transform->position(); }
};

class PlateItem : public GameItem, public Brivolt::IEventReceiver<int> {
 public:
  engine::Ref<engine::GameObject> objWater;
  // The score channel it listens to (designer wiring).
  std::shared_ptr<Brivolt::IntEvent> scoreEvent;

  // Restarts the splash.
  void OnScore(int value);
  void OnEventRaised(const int& value) override { OnScore(value); }

 protected:
  void OnEnable() override {
    if (scoreEvent) scoreEvent->RegisterListener(this);
  }
  void OnDisable() override {
    if (scoreEvent) scoreEvent->UnregisterListener(this);
  }
};

}  // namespace PoopFallGame
